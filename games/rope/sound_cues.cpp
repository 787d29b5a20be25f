/*
 * Passes sound requests on to the current AudioManagerRopUnroll instance, looked up at each call;
 * with no instance the call does nothing. Each frame it also reads the state RotateObject leaves
 * after turning and asks for the turning sound when that shows movement.
 */
#include "games/rope/sound_cues.h"

#include "games/rope/audio_manager.h"
#include "games/rope/rotate_object.h"

namespace games::rope {

void RopeSoundCues::bind(engine::ClassBinder<RopeSoundCues>& b) {
    b.field("turner", &RopeSoundCues::turner)
        .doc("the object the player turns; none: no turning sound")
        .op("PlayRotationSound", &RopeSoundCues::PlayRotationSound)
        .doc("plays the turning sound while the object turns")
        .op("PlayLevelComplete", &RopeSoundCues::PlayLevelComplete)
        .doc("plays the win sound")
        .op("PlayLevelFail", &RopeSoundCues::PlayLevelFail)
        .doc("plays the fail sound");
}

void RopeSoundCues::update() {
    const RotateObject* turned = turner.get();
    // A held but motionless pointer leaves h and v at 0 and asks for no sound; motion without a
    // long enough hold fails on dragging.
    if (turned && turned->dragging && (turned->h != 0 || turned->v != 0)) PlayRotationSound();
}

void RopeSoundCues::PlayRotationSound() {
    if (AudioManagerRopUnroll* player = AudioManagerRopUnroll::instance.get()) player->PlayRotationSound();
}

void RopeSoundCues::PlayLevelComplete() {
    if (AudioManagerRopUnroll* player = AudioManagerRopUnroll::instance.get()) player->PlayLevelComplete();
}

void RopeSoundCues::PlayLevelFail() {
    if (AudioManagerRopUnroll* player = AudioManagerRopUnroll::instance.get()) player->PlayLevelFail();
}

}  // namespace games::rope
