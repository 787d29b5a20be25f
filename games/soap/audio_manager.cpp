#include "games/soap/audio_manager.h"

namespace games::soap {

engine::Handle<AudioManagersoapcutting> AudioManagersoapcutting::instance;

void AudioManagersoapcutting::bind(engine::ClassBinder<AudioManagersoapcutting>& b) {
    b.field("audioSource", &AudioManagersoapcutting::audioSource);
    b.field("levelcomplete", &AudioManagersoapcutting::levelcomplete);
    b.field("hit", &AudioManagersoapcutting::hit);
    b.op("LevelComplete", &AudioManagersoapcutting::LevelComplete);
    b.op("Hit", &AudioManagersoapcutting::Hit);
}

void AudioManagersoapcutting::awake() { instance = this; }

void AudioManagersoapcutting::start() { audioSource = getComponent<engine::AudioSource>(); }

void AudioManagersoapcutting::LevelComplete() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelcomplete);
}

void AudioManagersoapcutting::Hit() {
    engine::AudioSource* source = audioSource.get();
    if (source && !source->isPlaying()) source->playOneShot(hit);
}

}  // namespace games::soap
