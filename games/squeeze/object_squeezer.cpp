/*
 * Runs one squeeze per press and picks which soft object takes part. start() shows the stored
 * object and fills the two object handles that the squeeze works on. update() turns the pointer
 * into the flag `on` and starts ChangeblendWeight(), which reads that flag before each step and so
 * stops growing after a release. The progress lives in the hand mesh's blend weight, not in a
 * field. next() stores the following number and loads the scene, whose start() then reads it.
 */
#include "games/squeeze/object_squeezer.h"

#include "games/squeeze/toy_feedback.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "shell/keys.h"
#include "shell/scene_names.h"
#include "shell/settings_access.h"

namespace games::squeeze {

namespace keys = shell::keys;

namespace {
// An upper limit only: a shorter `particle` list is fine, and entries past the third are left
// alone.
constexpr int kEffectMeshes = 3;
}

void ObjectSqueezer::bind(engine::ClassBinder<ObjectSqueezer>& b) {
    b.field("handMeshRenderer", &ObjectSqueezer::handMeshRenderer)
        .doc("the hand that closes on the object")
        .field("objectMeshRenderer", &ObjectSqueezer::objectMeshRenderer)
        .doc("the soft object being squeezed")
        .field("particle", &ObjectSqueezer::particle)
        .doc("effect meshes; entries 0, 1 and 2 follow the squeeze")
        .field("handMeshcollider", &ObjectSqueezer::handMeshcollider)
        .doc("the hand's collider")
        .field("objectMeshcollider", &ObjectSqueezer::objectMeshcollider)
        .doc("the object's collider")
        .field("levelcomlete", &ObjectSqueezer::levelcomlete)
        .doc("the completion panel")
        .field("levelcomleteparticle", &ObjectSqueezer::levelcomleteparticle)
        .doc("the completion effect")
        .field("blendSpeed", &ObjectSqueezer::blendSpeed)
        .doc("blend weight added every 0.05 s while the pointer is held")
        .field("objectNumber", &ObjectSqueezer::objectNumber)
        .doc("the object shown, 0 to 4, from the stored \"SqueezedObject\"")
        .field("vibratetime", &ObjectSqueezer::vibratetime)
        .unit("seconds")
        .doc("time since the scene opened after which the next haptic tick may come")
        .field("on", &ObjectSqueezer::on)
        .doc("the pointer is held")
        .field("listOfObjectMeshRenderer", &ObjectSqueezer::listOfObjectMeshRenderer)
        .doc("the five soft objects to choose from");
    b.op("next", &ObjectSqueezer::next)
        .doc("moves on to the next object by opening the scene again")
        .op("completepanel", &ObjectSqueezer::completepanel)
        .doc("shows the completion panel");
    b.sequence("ChangeblendWeight", &ObjectSqueezer::ChangeblendWeight)
        .doc("one squeeze, started by each press: grows the weights while the pointer is held");
}

void ObjectSqueezer::start() {
    // All entries are hidden before the choice, so a stored number that fails the check below
    // leaves none of them showing.
    for (const auto& entry : listOfObjectMeshRenderer)
        if (entry) entry->gameObject().setActive(false);
    objectNumber = shell::readInt(*this, keys::SqueezedObject, 0);
    // The range is tested before the entry is read, since a negative number cast to size_t would
    // index far outside the list.
    if (objectNumber < 0 || objectNumber >= static_cast<int>(listOfObjectMeshRenderer.size()) ||
        !listOfObjectMeshRenderer[static_cast<size_t>(objectNumber)]) {
        engine::logError("ObjectSqueezer: no object ", objectNumber, " in listOfObjectMeshRenderer (",
                         listOfObjectMeshRenderer.size(), " entries); nothing to squeeze");
        // Drops whatever the scene data put in these handles, so a squeeze cannot move an object
        // that was not chosen. The hand and the effect meshes still respond to the pointer.
        objectMeshRenderer = nullptr;
        objectMeshcollider = nullptr;
        return;
    }
    engine::SkinnedMeshRenderer* shown = listOfObjectMeshRenderer[static_cast<size_t>(objectNumber)].get();
    shown->gameObject().setActive(true);
    objectMeshRenderer = shown;
    objectMeshcollider = shown->gameObject().getComponent<engine::BoxCollider>();
}

void ObjectSqueezer::update() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.pointerPressed()) {
        engine::logInfo("down");
        // Set before the sequence starts, because its loop runs only while `on` is true.
        on = true;
        startSequence(ChangeblendWeight());
    }
    if (input.pointerReleased()) {
        engine::logInfo("up");
        on = false;
    }
    const double now = engine().time().timeSinceLevelLoad;
    // With the default 0.3 there is no tick in the scene's first 0.3 s. A tick at 0.31 s then
    // moves the limit to 0.46 s, so ticks while holding are more than 0.15 s apart.
    if (on && now > vibratetime) {
        vibratetime = static_cast<float>(now) + kHapticPeriod;
        lightImpact(*this);
    }
}

engine::Sequence ObjectSqueezer::ChangeblendWeight() {
    engine::logInfo("infunction");
    // Starting from the hand's present weight lets a new press carry on where a released one
    // stopped; without a hand it starts at 0. With blendSpeed 20 the weights are 20, 40, 60, 80
    // and 100: 80 still passes the test, 100 ends the loop.
    float weight = handMeshRenderer ? handMeshRenderer->getBlendShapeWeight(0) : 0;
    // The weight is tested before it grows, so the last step may carry it past 90.
    while (weight < kSqueezedWeight && on) {
        weight += blendSpeed;
        setWeights(weight);
        // Nothing in this class turns the colliders back on. Later presses still work, as update()
        // reads the pointer itself and not hits on a collider.
        if (handMeshcollider) handMeshcollider->setEnabled(false);
        if (objectMeshcollider) objectMeshcollider->setEnabled(false);
        co_await engine::Seconds(kStepSeconds);
    }
    // Tells a finished squeeze from a released one. Letting go during the wait after the last step
    // still completes it, since the weight is already high enough.
    if (weight >= kSqueezedWeight) {
        engine::logInfo("LC");
        if (levelcomleteparticle) levelcomleteparticle->setActive(true);
        // The string is the name bind() gives the operation; keep the two the same.
        invoke("completepanel", kPanelDelay);
    }
}

void ObjectSqueezer::setWeights(float weight) {
    if (handMeshRenderer) handMeshRenderer->setBlendShapeWeight(0, weight);
    if (objectMeshRenderer) objectMeshRenderer->setBlendShapeWeight(0, weight);
    for (size_t i = 0; i < particle.size() && i < kEffectMeshes; ++i)
        if (particle[i]) particle[i]->setBlendShapeWeight(0, weight);
}

void ObjectSqueezer::completepanel() {
    if (levelcomlete) levelcomlete->setActive(true);
}

void ObjectSqueezer::next() {
    const int stored = shell::readInt(*this, keys::SqueezedObject, 0);
    // 3 gives 4, and 4 gives 0. The limit is the constant, not the list's size, so it has to
    // change along with the number of objects.
    const int value = stored >= kLastObject ? 0 : stored + 1;  // above 3: back to the first
    shell::writeInt(*this, keys::SqueezedObject, value);
    engine::logInfo("value ", value);
    engine().scenes().load(shell::scenes::Plumora3D);
}

}  // namespace games::squeeze
