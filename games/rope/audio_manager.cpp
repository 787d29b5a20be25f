#include "games/rope/audio_manager.h"

#include "platform/core/log.h"

namespace games::rope {

engine::Handle<AudioManagerRopUnroll> AudioManagerRopUnroll::instance;

void AudioManagerRopUnroll::bind(engine::ClassBinder<AudioManagerRopUnroll>& b) {
    b.field("audioSource", &AudioManagerRopUnroll::audioSource)
        .field("rotationSound", &AudioManagerRopUnroll::rotationSound)
        .field("levelComplete", &AudioManagerRopUnroll::levelComplete)
        .field("levelFail", &AudioManagerRopUnroll::levelFail)
        .op("PlayRotationSound", &AudioManagerRopUnroll::PlayRotationSound)
        .op("PlayLevelComplete", &AudioManagerRopUnroll::PlayLevelComplete)
        .op("PlayLevelFail", &AudioManagerRopUnroll::PlayLevelFail);
}

void AudioManagerRopUnroll::awake() {
    if (AudioManagerRopUnroll* kept = instance.get(); kept && kept != this) {
        engine().destroy(&gameObject());
        return;
    }
    if (gameObject().parent()) {
        engine::logWarning("AudioManagerRopUnroll: '", gameObject().path(),
                           "' is not a top-level object and ends with its scene");
    } else {
        engine().makePersistent(&gameObject());
    }
    instance = this;
    if (!audioSource) audioSource = getComponent<engine::AudioSource>();
}

void AudioManagerRopUnroll::PlayRotationSound() {
    engine::AudioSource* source = audioSource.get();
    if (source && !source->isPlaying()) source->playOneShot(rotationSound);
}

void AudioManagerRopUnroll::PlayLevelComplete() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelComplete);
}

void AudioManagerRopUnroll::PlayLevelFail() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelFail);
}

}  // namespace games::rope
