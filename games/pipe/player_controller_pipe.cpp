/*
 * Moves the cutter up the track at a steady speed and turns what it meets into score, a new size
 * or a break. Pointer input sets isCutting, and onTriggerEnter weighs that flag against the tag of
 * the object met. Score, streak and game over go through GameManagerPipe, track growth through
 * PipeGenerator. Breake sets isBroken, which stops both the climb and the trigger handling until
 * Revive clears it.
 */
#include "games/pipe/player_controller_pipe.h"

#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe.h"
#include "games/pipe/prop_line.h"
#include "games/pipe/sound_manager_pips.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace games::pipe {

namespace {
using PropType = PipeGenerator::PropType;

SoundManagerPips* sounds() { return SoundManagerPips::Instance(); }
}  // namespace

void PlayerControllerPipe::bind(engine::ClassBinder<PlayerControllerPipe>& b) {
    b.field("speed", &PlayerControllerPipe::speed)
        .unit("metres per second")
        .doc("climbing speed of the cutter")
        .field("cutterAnim", &PlayerControllerPipe::cutterAnim)
        .doc("the cutter's animator: bool \"Cut\", integer \"SizeID\"")
        .field("cutter", &PlayerControllerPipe::cutter)
        .doc("the visible cutter")
        .field("breakEffectPrefab", &PlayerControllerPipe::breakEffectPrefab)
        .doc("what is left when the cutter breaks")
        .field("cutParticles", &PlayerControllerPipe::cutParticles)
        .doc("particles shown while cutting")
        .field("ignorePipes", &PlayerControllerPipe::ignorePipes)
        .doc("pipe entries still to pass without extending the track")
        .field("mySize", &PlayerControllerPipe::mySize)
        .doc("size of the cutter: 1 small, 2 medium, 3 big; 0 before the first block")
        .field("isCutting", &PlayerControllerPipe::isCutting)
        .doc("the pointer is held and the cutter cuts")
        .field("isBroken", &PlayerControllerPipe::isBroken)
        .doc("the cutter has broken")
        .field("isInvulnerable", &PlayerControllerPipe::isInvulnerable)
        .doc("hits do not break the cutter (just after a revive)")
        .field("lastPipeComplete", &PlayerControllerPipe::lastPipeComplete)
        .doc("the multiplier rose since the last pipe entry")
        .field("deathCause", &PlayerControllerPipe::deathCause)
        .doc("what broke the cutter");
    b.op("Revive", &PlayerControllerPipe::Revive).doc("makes the cutter whole again and lets it climb on");
}

void PlayerControllerPipe::awake() { myRB = getComponent<engine::Rigidbody>(); }

// Keeps the animator's "Cut" and isCutting in step. The hit and score rules read isCutting, so
// change the two together through here.
void PlayerControllerPipe::setCutting(bool cutting) {
    if (cutterAnim) cutterAnim->setBool("Cut", cutting);
    isCutting = cutting;
}

void PlayerControllerPipe::update() {
    auto* manager = GameManagerPipe::Instance();
    auto* input = service<engine::Input>();
    if (!manager || !input || manager->CurrentGameState() != GameState::Game) return;
    if (input->pointerPressed()) setCutting(true);
    if (input->pointerReleased()) setCutting(false);
}

// The climb does not ask for the game state; a broken cutter or a missing body stops it. Speed is
// per second, so fixedDeltaTime scales it to one physics step: at speed 5 and a step of 0.02 s the
// cutter rises 0.1 metres.
void PlayerControllerPipe::fixedUpdate() {
    if (isBroken || !myRB) return;
    myRB->movePosition(myRB->position() + engine::Vec3::up() * speed * engine().time().fixedDeltaTime);
}

void PlayerControllerPipe::onTriggerEnter(engine::Collider& other) {
    if (isBroken) return;
    engine::GameObject& object = other.gameObject();
    auto* manager = GameManagerPipe::Instance();
    if (object.compareTag(kPipeTag)) {
        enterPipe(other);
    } else if (object.compareTag(kObstacleTag)) {
        // Ordinary obstacles break a cutter that is cutting, inverse ones a cutter that is not, so
        // the player has to press for one kind and let go for the other.
        if (isCutting && !isInvulnerable) Breake(DeathCause::Obstacle);
    } else if (object.compareTag(kInverseObstacleTag)) {
        if (!isCutting && !isInvulnerable) Breake(DeathCause::Obstacle);
    } else if (object.compareTag(kFinishTag)) {
        if (manager) manager->GameOver(true);
        speed *= kFinishSpeedUp;
        if (auto* s = sounds()) s->WinSound();
    } else if (object.compareTag(kPropsTag)) {
        if (isCutting) cutLine(object);
    }
}

// Extends the track, settles the streak, then fits the cutter to the block. The first two steps
// come before the size test, so they also happen on an entry that ends in a break or finds no Pipe
// above the collider.
void PlayerControllerPipe::enterPipe(engine::Collider& volume) {
    auto* block = volume.gameObject().getComponentInParent<Pipe>();
    const PropType type = block ? block->Type() : static_cast<PropType>(-1);
    if (ignorePipes > 0) {
        ignorePipes -= 1;
    } else if (auto* generator = PipeGenerator::Instance()) {
        generator->GenerateBlock();
    }
    if (auto* manager = GameManagerPipe::Instance()) {
        // The counter starts again at each block, so a multiplier step has to be earned within one
        // block. If it was, lastPipeComplete is set: it is used up here and spares the multiplier,
        // which otherwise falls to 0.
        manager->SetBonusCounter(0);
        if (lastPipeComplete) lastPipeComplete = false;
        else manager->SetBonus(0);
    }
    int newSize = mySize;
    bool breaks = false;
    switch (type) {
        case PropType::Big:
            // A cutting cutter breaks on a block of a bigger class than its own: size 2 entering a
            // big block gives 2 <= 2 and breaks, size 3 passes. A cutter that is not cutting just
            // takes the new size.
            breaks = mySize <= 2 && isCutting;
            newSize = 3;
            break;
        case PropType::Medium:
            breaks = mySize <= 1 && isCutting;
            newSize = 2;
            break;
        case PropType::Small: newSize = 1; break;
        default: return;  // an unknown class leaves the size, and the volume, as they are
    }
    if (breaks) {
        Breake(DeathCause::Pipe);  // the volume stays on
        return;
    }
    if (cutterAnim) cutterAnim->setInteger("SizeID", newSize);
    mySize = newSize;
    volume.setEnabled(false);  // the block counts once
}

void PlayerControllerPipe::cutLine(engine::GameObject& line) {
    if (auto* props = line.getComponent<PropLine>()) props->Cut();
    if (cutParticles) cutParticles->play();
    if (auto* manager = GameManagerPipe::Instance()) {
        // A multiplier of 0 still pays one point, so 0 and 1 pay the same and 3 pays three.
        // SetScore itself adds one to bonusCounter and the next line adds another, with the
        // threshold test: from a cleared counter, the 11th line goes from 20 to 21 to 22 and
        // raises the multiplier.
        manager->SetScore(manager->Score() + (manager->Bonus() == 0 ? 1 : manager->Bonus()));
        manager->SetBonusCounter(manager->BonusCounter() + 1);
    }
    if (auto* s = sounds()) s->CollectSound();
}

// Stores the cause for Revive, which treats a break at a block differently. The cutter is hidden,
// not destroyed, so that Revive can show it again, and the break effect is a separate object
// without a parent.
void PlayerControllerPipe::Breake(DeathCause cause) {
    deathCause = cause;
    if (auto* s = sounds()) s->LostSound();
    isBroken = true;
    if (cutter) cutter->setActive(false);
    if (breakEffectPrefab) engine::instantiate(engine(), breakEffectPrefab, transform().position(), transform().rotation());
    if (auto* manager = GameManagerPipe::Instance()) {
        manager->SetBonus(0);
        manager->GameOver(false);
    }
}

// Undoes what Breake did to the cutter and leaves mySize as it was. Cutting is switched off, so
// the player has to press again. After a break at a block, ignorePipes is 1: the next block entry
// lowers it to 0 and builds nothing, and the one after that builds again.
void PlayerControllerPipe::Revive() {
    isBroken = false;
    if (cutter) cutter->setActive(true);
    setCutting(false);
    startSequence(Protection(kProtectionSeconds));
    // The block the cutter broke at had already extended the track.
    if (deathCause == DeathCause::Pipe) ignorePipes = 1;
}

// Holds isInvulnerable for the given time as a sequence, so the game runs on meanwhile. The
// obstacle branches of onTriggerEnter read the flag; enterPipe does not.
engine::Sequence PlayerControllerPipe::Protection(float seconds) {
    isInvulnerable = true;
    co_await engine::Seconds(seconds);
    isInvulnerable = false;
}

}  // namespace games::pipe
