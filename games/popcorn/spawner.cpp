/*
 * Turns a held pointer into a stream of physics pieces. Each frame update checks the input and the
 * pouring flag, hides the hold hint, advances the pop countdown and then makes one piece. The flag
 * createpopcorn is the common switch: start sets it, the level flow clears it, and a failed pour
 * clears it too, which stops the hint, sound and haptics along with the pieces.
 */
#include "games/popcorn/spawner.h"

#include "games/popcorn/ingame_ui.h"
#include "games/popcorn/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/physics/rigidbody.h"

namespace games::popcorn {

namespace {
constexpr int kNozzles = 3;
constexpr float kPopSoundStep = 0.1f;    // taken off `delay` once per held frame
constexpr float kPopSoundPeriod = 0.5f;  // `delay` after each pop sound
}  // namespace

void Spawner::bind(engine::ClassBinder<Spawner>& b) {
    b.field("PopCorn", &Spawner::PopCorn).doc("one piece: a rigid body with a collider, tagged \"PopCorn\"");
    b.field("left", &Spawner::left).doc("push toward world left (-x); the first flag set wins");
    b.field("right", &Spawner::right).doc("push toward world right (+x)");
    b.field("up", &Spawner::up).doc("push toward world up (+y)");
    b.field("down", &Spawner::down).doc("push toward world down (-y)");
    b.field("Speed", &Spawner::Speed).unit("impulse per second").doc("push along the chosen direction, per second of frame time");
    b.field("Shape", &Spawner::Shape).doc("the container; new pieces become its children");
    b.field("createpopcorn", &Spawner::createpopcorn)
        .doc("pouring is allowed; true from the first frame, the level flow clears it at the end");
}

// Overrides whatever value the scene stored for the flag. Nothing else in this class sets it back
// to true, so a pour stopped later stays stopped unless other code sets it.
void Spawner::start() { createpopcorn = true; }

void Spawner::update() {
    const engine::Input* input = service<engine::Input>();
    if (!input || !input->pointerHeld() || !createpopcorn) return;
    // Runs on every pouring frame, so a hint shown again during the pour disappears on the next
    // one.
    if (IngameUi* ui = IngameUi::instance.get())
        if (engine::GameObject* hint = ui->HoldButton.get()) hint->setActive(false);
    countDownPopSound();
    pourOnePiece();
}

engine::Vec3 Spawner::pushDirection() const {
    if (left) return engine::Vec3::left();
    if (right) return engine::Vec3::right();
    if (up) return engine::Vec3::up();
    if (down) return engine::Vec3::down();
    return engine::Vec3::zero();
}

// Counts frames, not seconds. From 0.15 the first held frame leaves 0.05 and the second about
// -0.05, which sounds and resets to 0.5. Five more frames bring it down to about zero, which is
// not yet below it, and the sixth sounds again.
void Spawner::countDownPopSound() {
    delay -= kPopSoundStep;
    if (delay >= 0) return;
    if (soundmanager_PopCorn* sounds = soundmanager_PopCorn::Instance_.get()) sounds->playpopcreatesound();
    if (auto* haptics = service<engine::Haptics>()) haptics->light();
    delay = kPopSoundPeriod;
}

void Spawner::pourOnePiece() {
    engine::GameObject& self = gameObject();
    if (self.childCount() < kNozzles) {
        engine::logError("Spawner on '", self.name(), "' needs ", kNozzles, " nozzle children, has ", self.childCount());
        createpopcorn = false;  // one line, not one per frame
        return;
    }
    const int k = engine().random().range(0, kNozzles);
    const engine::Vec3 nozzle = self.child(k)->transform().position();
    // Built at the template's own pose first, so the piece keeps the template's rotation.
    engine::GameObject* piece = engine::instantiate(engine(), PopCorn);
    // Without a piece there is nothing to place, and clearing the flag keeps the failed creation
    // from being repeated every frame.
    if (!piece) {
        createpopcorn = false;
        return;
    }
    // The piece is moved to the nozzle before it gets its parent; with no container set it stays
    // unparented and is still pushed.
    piece->transform().setPosition(nozzle);
    if (engine::GameObject* container = Shape.get()) piece->transform().setParent(&container->transform(), true);
    auto* body = piece->getComponent<engine::Rigidbody>();
    // Pieces settled under the pour rest while new ones land on them, so a pile the player keeps
    // growing costs what its moving pieces cost.
    if (body) body->setRestsOnPile(true);
    const engine::Vec3 push = pushDirection();
    if (push == engine::Vec3::zero() || !body) return;
    // Each piece gets this push once, scaled by the length of the frame that made it: Speed 50 in
    // a 0.02 second frame gives an impulse of 1.
    body->addForce(push * Speed * engine().time().deltaTime, engine::ForceMode::Impulse);
}

}  // namespace games::popcorn
