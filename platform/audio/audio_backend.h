#pragma once
// What plays sounds: the SDL_mixer device on the desktop, nothing in headless runs. Sources
// keep their own clock, so a backend that cannot tell whether a voice still sounds (or plays
// nothing at all) leaves the answer to that clock.

#include <cstdint>
#include <optional>

#include "platform/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0: nothing is playing

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip at a volume 0..1. 0 when it could not be played (no device, bad file).
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Everything silent (voices go on playing unheard).
    virtual void setMuted(bool muted) = 0;
    // Every voice held where it is (another screen covers the game), then let go on again; a
    // voice the game had paused itself stays paused.
    virtual void setAllPaused(bool /*paused*/) {}
    // Makes the clip ready to play (decoded, in the device's format), so that its first play
    // costs what any other does. Playing a clip nobody prepared prepares it first.
    virtual void prepare(const AudioClip& /*clip*/) {}
    // Whether the voice still sounds; empty when the backend does not know.
    virtual std::optional<bool> sounding(VoiceId voice) const = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    VoiceId play(const AudioClip&, float, bool) override { return next_++; }
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setMuted(bool) override {}
    std::optional<bool> sounding(VoiceId) const override { return std::nullopt; }

private:
    VoiceId next_ = 1;
};

}  // namespace engine
