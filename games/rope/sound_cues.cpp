#include "games/rope/sound_cues.h"

#include "games/rope/audio_manager.h"
#include "games/rope/rotate_object.h"

namespace games::rope {

void RopeSoundCues::bind(engine::ClassBinder<RopeSoundCues>& b) {
    b.field("turner", &RopeSoundCues::turner)
        .op("PlayRotationSound", &RopeSoundCues::PlayRotationSound)
        .op("PlayLevelComplete", &RopeSoundCues::PlayLevelComplete)
        .op("PlayLevelFail", &RopeSoundCues::PlayLevelFail);
}

void RopeSoundCues::update() {
    const RotateObject* turned = turner.get();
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
