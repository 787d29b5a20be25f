/*
 * Keeps one sound player for the rope levels and plays their three sounds through a single source.
 * In awake a player either gives way to the one already registered or registers itself, and only
 * then settles which source to use. The play operations rely on that source and stay silent when
 * there is none.
 */
#include "games/rope/audio_manager.h"

#include "platform/core/log.h"

namespace games::rope {

engine::Handle<AudioManagerRopUnroll> AudioManagerRopUnroll::instance;

void AudioManagerRopUnroll::bind(engine::ClassBinder<AudioManagerRopUnroll>& b) {
    b.field("audioSource", &AudioManagerRopUnroll::audioSource)
        .doc("the source the sounds play through; the source on this object when not set")
        .field("rotationSound", &AudioManagerRopUnroll::rotationSound)
        .doc("sound of the object turning")
        .field("levelComplete", &AudioManagerRopUnroll::levelComplete)
        .doc("sound of a won level")
        .field("levelFail", &AudioManagerRopUnroll::levelFail)
        .doc("sound of a lost level")
        .op("PlayRotationSound", &AudioManagerRopUnroll::PlayRotationSound)
        .doc("plays the turning sound unless the source is already playing")
        .op("PlayLevelComplete", &AudioManagerRopUnroll::PlayLevelComplete)
        .doc("plays the win sound over whatever plays")
        .op("PlayLevelFail", &AudioManagerRopUnroll::PlayLevelFail)
        .doc("plays the fail sound over whatever plays");
}

void AudioManagerRopUnroll::awake() {
    // A second player destroys its whole object, not just this component, and returns before
    // touching the handle, so callers keep reaching the first one.
    if (AudioManagerRopUnroll* kept = instance.get(); kept && kept != this) {
        engine().destroy(&gameObject());
        return;
    }
    // Only a top-level object is made persistent. A player under a parent is still registered and
    // works until its scene ends.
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
    // The test asks the source, not the clip, so anything the source reports as playing holds the
    // turning sound back.
    if (source && !source->isPlaying()) source->playOneShot(rotationSound);
}

void AudioManagerRopUnroll::PlayLevelComplete() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelComplete);
}

void AudioManagerRopUnroll::PlayLevelFail() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelFail);
}

}  // namespace games::rope
