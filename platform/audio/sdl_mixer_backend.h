#pragma once
// Sounds through SDL2_mixer. The game opens the device as it starts (open()), so that the first
// sound does not wait for it; a backend nobody opened opens on its first sound. When it cannot
// open (no sound card, a driver that fails) one warning says so and the game runs silent. With
// SDL_AUDIODRIVER=dummy it opens a device that plays into nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setMuted(bool muted) override;
    void setAllPaused(bool paused) override;
    void prepare(const AudioClip& clip) override;
    std::optional<bool> sounding(VoiceId voice) const override;

    // Opens the device if it is not open yet; false when it cannot (once warned, the game runs
    // silent and later calls do not try again).
    bool open();
    // True once the device is open; false before it is opened and after a failed open.
    bool deviceOpen() const { return state_ == State::Open; }

private:
    enum class State { Closed, Open, Failed };
    Mix_Chunk* chunk(const AudioClip& clip);
    int channelOf(VoiceId voice) const;  // -1 when the voice has ended or its channel was reused

    State state_ = State::Closed;
    bool muted_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null for files that failed to load
    std::vector<VoiceId> channelVoice_;
    std::vector<bool> pausedBefore_;  // channels the game had paused when everything was
    std::uint64_t serial_ = 1;
};

}  // namespace engine
