/*
 * Plays each popcorn effect through one helper on one source, while the background music sits on a
 * second source that is only turned down here. Other components find the player through the static
 * handle, which is filled in awake, and call one play operation per event. Each of those
 * operations passes its clip to playOnce, so the checks for an unset source or clip live in one
 * place.
 */
#include "games/popcorn/sound_manager.h"

#include "platform/audio/audio_source.h"

namespace games::popcorn {

engine::Handle<soundmanager_PopCorn> soundmanager_PopCorn::Instance_;

void soundmanager_PopCorn::bind(engine::ClassBinder<soundmanager_PopCorn>& b) {
    b.field("bg", &soundmanager_PopCorn::bg).doc("the background music clip (the scene starts BgAs with its own clip)");
    b.field("popcreate", &soundmanager_PopCorn::popcreate).doc("sound of a new piece");
    b.field("vehiclecome", &soundmanager_PopCorn::vehiclecome).doc("sound of the vehicle arriving");
    b.field("vehicleout", &soundmanager_PopCorn::vehicleout).doc("sound of the vehicle driving off");
    b.field("levelcomplete", &soundmanager_PopCorn::levelcomplete).doc("sound of a won level");
    b.field("levelfail", &soundmanager_PopCorn::levelfail).doc("sound of a lost level");
    b.field("BgAs", &soundmanager_PopCorn::BgAs).doc("the source the background music plays on");
    b.field("soundsAs", &soundmanager_PopCorn::soundsAs).doc("the source the effects play on");
    b.field("i", &soundmanager_PopCorn::i).doc("a counter the scenes carry (nothing reads it)");

    b.op("vehiclecomesound", &soundmanager_PopCorn::vehiclecomesound).doc("plays the arriving sound");
    b.op("playvehiclecomesound", &soundmanager_PopCorn::playvehiclecomesound).doc("plays the arriving sound");
    b.op("playvehicleoutsound", &soundmanager_PopCorn::playvehicleoutsound).doc("plays the driving-off sound");
    b.op("playlevelcompletesound", &soundmanager_PopCorn::playlevelcompletesound).doc("plays the win sound");
    b.op("playlevelfailsound", &soundmanager_PopCorn::playlevelfailsound).doc("plays the fail sound");
    b.op("playpopcreatesound", &soundmanager_PopCorn::playpopcreatesound).doc("plays the new-piece sound");
}

// Takes the handle without looking at its earlier value, so the player that woke last is the one
// callers reach.
void soundmanager_PopCorn::awake() { Instance_ = this; }

void soundmanager_PopCorn::start() {
    // The call is made by name, so this string has to stay equal to the operation name given in
    // bind.
    invoke("vehiclecomesound", kVehicleComeDelay);
    // Replaces the volume the source had before; a scene without a background source just skips
    // this.
    if (engine::AudioSource* music = BgAs.get()) music->setVolume(kBackgroundVolume);
}

void soundmanager_PopCorn::vehiclecomesound() { playOnce(vehiclecome); }
void soundmanager_PopCorn::playvehiclecomesound() { playOnce(vehiclecome); }
void soundmanager_PopCorn::playvehicleoutsound() { playOnce(vehicleout); }
void soundmanager_PopCorn::playlevelcompletesound() { playOnce(levelcomplete); }
void soundmanager_PopCorn::playlevelfailsound() { playOnce(levelfail); }
void soundmanager_PopCorn::playpopcreatesound() { playOnce(popcreate); }

// An unset source or an unset clip makes the call silent, so a scene may leave out any of the
// effects.
void soundmanager_PopCorn::playOnce(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (engine::AudioSource* effects = soundsAs.get())
        if (clip) effects->playOneShot(clip);
}

}  // namespace games::popcorn
