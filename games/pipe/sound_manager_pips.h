#pragma once
// The pipe level's sound effects, each played once over whatever is already playing.

#include <memory>

#include "shell/singleton_pipe.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace games::pipe {

class SoundManagerPips : public shell::SingletonPipe<SoundManagerPips> {
public:
    engine::Handle<engine::GameObject> mainMixer;  // kept for the scene; nothing mixes through it
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> click;
    std::shared_ptr<engine::AudioClip> collect;
    std::shared_ptr<engine::AudioClip> win;
    std::shared_ptr<engine::AudioClip> lost;

    static void bind(engine::ClassBinder<SoundManagerPips>& b);

    void ClickSound();
    void WinSound();
    void LostSound();
    void CollectSound();

private:
    void play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace games::pipe
