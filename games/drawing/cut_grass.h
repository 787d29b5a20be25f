#pragma once
// A grass blade: every object tagged "grass" that its trigger touches is switched off.

#include "platform/core/engine.h"

namespace games::drawing {

class CutGrass : public engine::Component {
public:
    static constexpr const char* kGrassTag = "grass";

    static void bind(engine::ClassBinder<CutGrass>& b);
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace games::drawing
