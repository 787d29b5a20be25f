#pragma once
// One bubble of the pop-it board: pressed, it sinks in three steps of 30 (to 90) every 0.05 s
// and stays in, its collider off, until the board is turned over and its partner on the other
// face brings it back (RotateMainObject_Tolvek.Pop).

#include "platform/core/engine.h"

namespace engine {
class SkinnedMeshRenderer;
class BoxCollider;
}  // namespace engine

namespace games::squeeze {

class PopBlendshape_Tolvek : public engine::Component {
public:
    static constexpr const char* kBubbleTag = "PopBelnd";
    static constexpr float kStep = 30;
    static constexpr float kPressedAbove = 80;  // a weight above this counts as pressed in

    engine::Handle<engine::SkinnedMeshRenderer> skinnedMesh;
    engine::Handle<engine::BoxCollider> skinnedMeshcollider;

    static void bind(engine::ClassBinder<PopBlendshape_Tolvek>& b);

    void start() override;
    void onPointerDown() override;
};

}  // namespace games::squeeze
