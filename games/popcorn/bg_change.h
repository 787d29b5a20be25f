#pragma once
// Shows a random background picture when the level starts.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {
class UiImage;
class Sprite;
}  // namespace engine

namespace games::popcorn {

class BGChange : public engine::Component {
public:
    engine::Handle<engine::UiImage> BGiMG;
    std::vector<std::shared_ptr<engine::Sprite>> tags;  // the pictures to choose from

    static void bind(engine::ClassBinder<BGChange>& b);

    void start() override;
};

}  // namespace games::popcorn
