#include "games/popcorn/sound_manager.h"

#include "platform/audio/audio_source.h"

namespace games::popcorn {

engine::Handle<soundmanager_PopCorn> soundmanager_PopCorn::Instance_;

void soundmanager_PopCorn::bind(engine::ClassBinder<soundmanager_PopCorn>& b) {
    b.field("bg", &soundmanager_PopCorn::bg);
    b.field("popcreate", &soundmanager_PopCorn::popcreate);
    b.field("vehiclecome", &soundmanager_PopCorn::vehiclecome);
    b.field("vehicleout", &soundmanager_PopCorn::vehicleout);
    b.field("levelcomplete", &soundmanager_PopCorn::levelcomplete);
    b.field("levelfail", &soundmanager_PopCorn::levelfail);
    b.field("BgAs", &soundmanager_PopCorn::BgAs);
    b.field("soundsAs", &soundmanager_PopCorn::soundsAs);
    b.field("i", &soundmanager_PopCorn::i);

    b.op("vehiclecomesound", &soundmanager_PopCorn::vehiclecomesound);
    b.op("playvehiclecomesound", &soundmanager_PopCorn::playvehiclecomesound);
    b.op("playvehicleoutsound", &soundmanager_PopCorn::playvehicleoutsound);
    b.op("playlevelcompletesound", &soundmanager_PopCorn::playlevelcompletesound);
    b.op("playlevelfailsound", &soundmanager_PopCorn::playlevelfailsound);
    b.op("playpopcreatesound", &soundmanager_PopCorn::playpopcreatesound);
}

void soundmanager_PopCorn::awake() { Instance_ = this; }

void soundmanager_PopCorn::start() {
    invoke("vehiclecomesound", kVehicleComeDelay);
    if (engine::AudioSource* music = BgAs.get()) music->setVolume(kBackgroundVolume);
}

void soundmanager_PopCorn::vehiclecomesound() { playOnce(vehiclecome); }
void soundmanager_PopCorn::playvehiclecomesound() { playOnce(vehiclecome); }
void soundmanager_PopCorn::playvehicleoutsound() { playOnce(vehicleout); }
void soundmanager_PopCorn::playlevelcompletesound() { playOnce(levelcomplete); }
void soundmanager_PopCorn::playlevelfailsound() { playOnce(levelfail); }
void soundmanager_PopCorn::playpopcreatesound() { playOnce(popcreate); }

void soundmanager_PopCorn::playOnce(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (engine::AudioSource* effects = soundsAs.get())
        if (clip) effects->playOneShot(clip);
}

}  // namespace games::popcorn
