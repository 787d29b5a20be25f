#pragma once
// The rope game's sound player. The first one made is kept across scene changes; a copy in a
// later scene removes itself, so one player serves every rope level of the run.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace games::rope {

class AudioManagerRopUnroll : public engine::Component {
public:
    static engine::Handle<AudioManagerRopUnroll> instance;

    engine::Handle<engine::AudioSource> audioSource;  // the source on this object when not set
    std::shared_ptr<engine::AudioClip> rotationSound;
    std::shared_ptr<engine::AudioClip> levelComplete;
    std::shared_ptr<engine::AudioClip> levelFail;

    static void bind(engine::ClassBinder<AudioManagerRopUnroll>& b);
    void awake() override;

    // Plays the turning sound unless the source is already playing.
    void PlayRotationSound();
    // Play over whatever plays.
    void PlayLevelComplete();
    void PlayLevelFail();
};

}  // namespace games::rope
