/*
 * Plays the soap game's sounds through one source on its own object. If the object has no such
 * source, both play methods quietly do nothing.
 */
#include "games/soap/audio_manager.h"

namespace games::soap {

engine::Handle<AudioManagersoapcutting> AudioManagersoapcutting::instance;

void AudioManagersoapcutting::bind(engine::ClassBinder<AudioManagersoapcutting>& b) {
    b.field("audioSource", &AudioManagersoapcutting::audioSource)
        .doc("the source the sounds play through, on this object, taken on the first frame");
    b.field("levelcomplete", &AudioManagersoapcutting::levelcomplete).doc("sound of a won level");
    b.field("hit", &AudioManagersoapcutting::hit).doc("sound of the knife hitting the soap");
    b.op("LevelComplete", &AudioManagersoapcutting::LevelComplete).doc("plays the win sound");
    b.op("Hit", &AudioManagersoapcutting::Hit).doc("plays the hit unless the source is already playing");
}

void AudioManagersoapcutting::awake() { instance = this; }

void AudioManagersoapcutting::start() { audioSource = getComponent<engine::AudioSource>(); }

void AudioManagersoapcutting::LevelComplete() {
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(levelcomplete);
}

// The hit shares its source with the win sound and gives way to whatever is playing, so rapid
// calls do not pile up. LevelComplete makes no such test and plays regardless.
void AudioManagersoapcutting::Hit() {
    engine::AudioSource* source = audioSource.get();
    if (source && !source->isPlaying()) source->playOneShot(hit);
}

}  // namespace games::soap
