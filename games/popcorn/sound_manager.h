#pragma once
// The popcorn level's sound player: background music on one source (the scene starts it), and
// each effect played once on the other. Registers itself in `Instance_` when it is created.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace games::popcorn {

class soundmanager_PopCorn : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> bg;  // no operation plays it; BgAs plays its own clip
    std::shared_ptr<engine::AudioClip> popcreate;
    std::shared_ptr<engine::AudioClip> vehiclecome;
    std::shared_ptr<engine::AudioClip> vehicleout;
    std::shared_ptr<engine::AudioClip> levelcomplete;
    std::shared_ptr<engine::AudioClip> levelfail;
    engine::Handle<engine::AudioSource> BgAs;      // background
    engine::Handle<engine::AudioSource> soundsAs;  // effects
    static engine::Handle<soundmanager_PopCorn> Instance_;
    int i = 0;  // kept for the scenes; nothing reads it

    static constexpr float kBackgroundVolume = 0.041f;
    static constexpr float kVehicleComeDelay = 0.5f;

    static void bind(engine::ClassBinder<soundmanager_PopCorn>& b);

    void awake() override;
    void start() override;

    void vehiclecomesound();
    void playvehiclecomesound();
    void playvehicleoutsound();
    void playlevelcompletesound();
    void playlevelfailsound();
    void playpopcreatesound();

private:
    void playOnce(const std::shared_ptr<engine::AudioClip>& clip) const;
};

}  // namespace games::popcorn
