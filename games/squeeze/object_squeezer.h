#pragma once
// The squeeze toy of the scene "Plumora3D": while the pointer is held anywhere, the hand closes
// on one soft object out of five. Blend shape 0 of the hand, of the object and of three effect
// meshes grows together in steps of `blendSpeed` every 0.05 s; at 90 the object counts as
// squeezed, the completion effect shows and, a second later, the completion panel, whose Next
// moves on to the next object by opening the scene again. The object shown is the stored
// "SqueezedObject" (0 to 4).

#include <vector>

#include "platform/core/engine.h"

namespace engine {
class SkinnedMeshRenderer;
class BoxCollider;
}  // namespace engine

namespace games::squeeze {

class ObjectSqueezer : public engine::Component {
public:
    static constexpr float kSqueezedWeight = 90;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kHapticPeriod = 0.15f;
    static constexpr float kPanelDelay = 1;
    static constexpr int kLastObject = 4;

    engine::Handle<engine::SkinnedMeshRenderer> handMeshRenderer;
    engine::Handle<engine::SkinnedMeshRenderer> objectMeshRenderer;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> particle;  // entries 0, 1 and 2 follow the squeeze
    engine::Handle<engine::BoxCollider> handMeshcollider;
    engine::Handle<engine::BoxCollider> objectMeshcollider;
    engine::Handle<engine::GameObject> levelcomlete;
    engine::Handle<engine::GameObject> levelcomleteparticle;
    float blendSpeed = 0;
    int objectNumber = 0;
    // Seconds since the scene opened after which the next haptic tick may come.
    float vibratetime = 0.3f;
    bool on = false;  // the pointer is held
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> listOfObjectMeshRenderer;

    static void bind(engine::ClassBinder<ObjectSqueezer>& b);

    void start() override;
    void update() override;

    void next();
    void completepanel();
    // One squeeze, started by each press: grows the weights while the pointer is held.
    engine::Sequence ChangeblendWeight();

private:
    void setWeights(float weight);
};

}  // namespace games::squeeze
