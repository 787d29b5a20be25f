/*
 * Turns a two-faced board over and resets bubbles as part of the same request. Rotate accepts a
 * request only at rest, runs Pop at once while the yaw still tells which face is shown, and raises
 * the static flag rotate; update then starts the tween and clears the flag. Pop has to run before
 * the turn begins, because it picks the two faces by the yaw.
 */
#include "games/squeeze/rotate_main_object_tolvek.h"

#include <cmath>

#include "games/squeeze/pop_blendshape_tolvek.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace games::squeeze {

namespace {

// The difference is taken around the circle, so a yaw of 359.995 is 0.005 away from 0 and counts
// as rest.
bool yawIs(float yaw, float target) {
    return std::fabs(engine::deltaAngle(yaw, target)) <= RotateMainObject_Tolvek::kRestTolerance;
}

// A missing object or mesh counts as not pressed, so its partner is left alone.
bool pressedIn(const engine::GameObject* bubble) {
    const auto* mesh = bubble ? bubble->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
    return mesh && mesh->getBlendShapeWeight(0) > PopBlendshape_Tolvek::kPressedAbove;
}

// Undoes both effects of a press-in: the weight goes back to 0 and the collider that was switched
// off is enabled again.
void bringBack(engine::GameObject* bubble) {
    if (!bubble) return;
    if (auto* mesh = bubble->getComponent<engine::SkinnedMeshRenderer>()) mesh->setBlendShapeWeight(0, 0);
    if (auto* collider = bubble->getComponent<engine::BoxCollider>()) collider->setEnabled(true);
}

}  // namespace

void RotateMainObject_Tolvek::bind(engine::ClassBinder<RotateMainObject_Tolvek>& b) {
    b.field("frontBlend", &RotateMainObject_Tolvek::frontBlend)
        .doc("the bubbles of the front face")
        .field("backBlend", &RotateMainObject_Tolvek::backBlend)
        .doc("the bubbles of the back face, paired by index with frontBlend")
        .field("frontnumofBlends", &RotateMainObject_Tolvek::frontnumofBlends)
        .doc("how many bubble pairs Pop looks at (the front face's count)")
        .field("audioSource", &RotateMainObject_Tolvek::audioSource)
        .doc("the pop sound the bubbles play");
    b.op("Rotate", &RotateMainObject_Tolvek::Rotate)
        .doc("turns the board over, half a turn about the vertical axis over one second")
        .op("Pop", &RotateMainObject_Tolvek::Pop)
        .doc("brings back every bubble of the face about to show whose partner is pressed in")
        .op("PopIn", &RotateMainObject_Tolvek::PopIn)
        .doc("does nothing; kept for the scenes' buttons")
        .op("PopOut", &RotateMainObject_Tolvek::PopOut)
        .doc("does nothing; kept for the scenes' buttons");
}

void RotateMainObject_Tolvek::awake() {
    if (!instance) instance = this;
}

void RotateMainObject_Tolvek::start() {
    // Overwrites any count set in the scene, so the limit Pop uses follows the list.
    frontnumofBlends = static_cast<int>(frontBlend.size());
    if (backBlend.size() < frontBlend.size())
        engine::logError("RotateMainObject_Tolvek: ", frontBlend.size(), " front bubbles but only ", backBlend.size(),
                         " back ones; the unpaired ones never come back");
}

// Local, like the turn's tween: a board under a turned parent still rests at 0 and 180.
float RotateMainObject_Tolvek::yaw() const { return transform().localEulerAngles().y; }

void RotateMainObject_Tolvek::update() {
    if (!rotate) return;
    const engine::Vec3 euler = transform().localEulerAngles();
    // A yaw at 0 goes to 180 and anything else goes to 0; the x angle is kept and z is set to 0.
    const float targetYaw = yawIs(euler.y, 0) ? 180.0f : 0.0f;
    turn_ = engine::tween::localRotateTo(gameObject(), {euler.x, targetYaw, 0}, kTurnSeconds, engine::Ease::Flash,
                                         engine::RotateMode::Shortest);
    rotate = false;
}

void RotateMainObject_Tolvek::Rotate() {
    const float y = yaw();
    // Refuses while a tween plays, while a request still waits for update, and at a yaw in
    // between, where Pop could not tell the shown face.
    if (turning() || rotate || !(yawIs(y, 0) || yawIs(y, 180))) return;
    Pop();
    rotate = true;
}

void RotateMainObject_Tolvek::Pop() {
    const bool frontShown = yawIs(yaw(), 0);
    const auto& shown = frontShown ? frontBlend : backBlend;
    const auto& hidden = frontShown ? backBlend : frontBlend;
    // The smallest of the three bounds the loop: a count of 8 with 8 front and 6 back bubbles
    // examines 6 pairs, and a negative count examines none.
    const size_t pairs = std::min({static_cast<size_t>(std::max(frontnumofBlends, 0)), shown.size(), hidden.size()});
    for (size_t i = 0; i < pairs; ++i)
        if (pressedIn(shown[i].get())) bringBack(hidden[i].get());
}

}  // namespace games::squeeze
