#pragma once
// The soap game's two sounds: the win jingle and the shaving hit, which does not stack.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace games::soap {

class AudioManagersoapcutting : public engine::Component {
public:
    static engine::Handle<AudioManagersoapcutting> instance;

    engine::Handle<engine::AudioSource> audioSource;  // on this object, taken on the first frame
    std::shared_ptr<engine::AudioClip> levelcomplete;
    std::shared_ptr<engine::AudioClip> hit;

    static void bind(engine::ClassBinder<AudioManagersoapcutting>& b);
    void awake() override;
    void start() override;

    void LevelComplete();
    // Plays the hit unless the source is already playing.
    void Hit();
};

}  // namespace games::soap
