/*
 * Plays the level's sound effects through one shared audio source. The four public methods differ
 * only in the clip they hand to play(), so a change to the source affects all of them.
 */
#include "games/pipe/sound_manager_pips.h"

#include "platform/audio/audio_source.h"

namespace games::pipe {

void SoundManagerPips::bind(engine::ClassBinder<SoundManagerPips>& b) {
    b.field("mainMixer", &SoundManagerPips::mainMixer)
        .doc("kept for the scene; nothing mixes through it")
        .field("audioSource", &SoundManagerPips::audioSource)
        .doc("the source the sounds play through")
        .field("click", &SoundManagerPips::click)
        .doc("sound of a button press")
        .field("collect", &SoundManagerPips::collect)
        .doc("sound of a cut prop line")
        .field("win", &SoundManagerPips::win)
        .doc("sound of a won level")
        .field("lost", &SoundManagerPips::lost)
        .doc("sound of a lost level");
    b.op("ClickSound", &SoundManagerPips::ClickSound)
        .doc("plays the click sound")
        .op("WinSound", &SoundManagerPips::WinSound)
        .doc("plays the win sound")
        .op("LostSound", &SoundManagerPips::LostSound)
        .doc("plays the lost sound")
        .op("CollectSound", &SoundManagerPips::CollectSound)
        .doc("plays the collect sound");
}

void SoundManagerPips::play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A source or clip that is not set makes the call silent instead of failing, so a scene may
    // leave out sounds it does not need.
    if (audioSource && clip) audioSource->playOneShot(clip);
}

// Each call starts its clip as a one-shot, so a click does not cut off a win sound that is still
// running.
void SoundManagerPips::ClickSound() { play(click); }
void SoundManagerPips::WinSound() { play(win); }
void SoundManagerPips::LostSound() { play(lost); }
void SoundManagerPips::CollectSound() { play(collect); }

}  // namespace games::pipe
