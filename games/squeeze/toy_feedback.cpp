/*
 * Looks up the haptics service or the object's AudioSource anew at every call and does nothing
 * when the lookup gives null, so callers need no check of their own.
 */
#include "games/squeeze/toy_feedback.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/packages/haptics/haptics.h"

namespace games::squeeze {

void lightImpact(const engine::Component& asker) {
    if (auto* haptics = asker.service<engine::Haptics>()) haptics->light();
}

void heavyImpact(const engine::Component& asker) {
    if (auto* haptics = asker.service<engine::Haptics>()) haptics->heavy();
}

void playOwnSound(const engine::GameObject& object) {
    if (auto* source = object.getComponent<engine::AudioSource>()) source->play();
}

}  // namespace games::squeeze
