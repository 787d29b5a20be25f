#include "games/pipe/sound_manager_pips.h"

#include "platform/audio/audio_source.h"

namespace games::pipe {

void SoundManagerPips::bind(engine::ClassBinder<SoundManagerPips>& b) {
    b.field("mainMixer", &SoundManagerPips::mainMixer)
        .field("audioSource", &SoundManagerPips::audioSource)
        .field("click", &SoundManagerPips::click)
        .field("collect", &SoundManagerPips::collect)
        .field("win", &SoundManagerPips::win)
        .field("lost", &SoundManagerPips::lost);
    b.op("ClickSound", &SoundManagerPips::ClickSound)
        .op("WinSound", &SoundManagerPips::WinSound)
        .op("LostSound", &SoundManagerPips::LostSound)
        .op("CollectSound", &SoundManagerPips::CollectSound);
}

void SoundManagerPips::play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->playOneShot(clip);
}

void SoundManagerPips::ClickSound() { play(click); }
void SoundManagerPips::WinSound() { play(win); }
void SoundManagerPips::LostSound() { play(lost); }
void SoundManagerPips::CollectSound() { play(collect); }

}  // namespace games::pipe
