#pragma once
// Decodes the values of a scene's "settings { ... }" block with the same codecs as component
// fields. Settings hold no object references, so those are dropped.

#include <functional>
#include <string>

#include "platform/core/reflection.h"

namespace engine {

class SettingsLoader final : public FieldLoader {
public:
    explicit SettingsLoader(Assets& a) : assets_(a) {}
    Assets& assets() override { return assets_; }
    void deferReference(const Value&, std::function<std::string(GameObject*)>) override {}

private:
    Assets& assets_;
};

}  // namespace engine
