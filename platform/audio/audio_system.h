#pragma once
// The engine's sound service: the backend every AudioSource plays through, the clock they
// measure playback with (unscaled time: sound runs on while the game is paused) and the mute
// switch that silences all of them.

#include <memory>

#include "platform/audio/audio_backend.h"

namespace engine {

class Engine;

class AudioSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    double clock() const;

    // Plays a clip once, owned by nobody (interface sounds); silent while muted.
    void playOneShot(const AudioClip& clip, float volume = 1);

    bool muted() const { return muted_; }
    void setMuted(bool muted);

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool muted_ = false;
};

}  // namespace engine
