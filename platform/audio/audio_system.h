#pragma once
// The engine's sound service: the backend every AudioSource plays through, the clock they
// measure playback with (unscaled time: sound runs on while the game is paused) and the mute
// switch that silences all of them.

#include <deque>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"

namespace engine {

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

    // Clips wait here to be prepared after a frame, one at a time: decoding a clip takes
    // milliseconds (more in a browser, which also converts it to its own rate), which neither the
    // frame that opens a scene nor the frame of a clip's first play should carry.
    void prepareLater(const std::shared_ptr<AudioClip>& clip);
    // Prepares the next waiting clip that is still in use; false when none was waiting.
    bool prepareNext();

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool muted_ = false;
    std::deque<std::weak_ptr<AudioClip>> unprepared_;
};

// Holds every sound of the installed AudioSystem while another screen covers the game.
class AudioCoverPause final : public Subsystem {
public:
    static constexpr int kOrder = 300;
    void coverChanged(Engine& engine, bool covered) override {
        if (auto* audio = engine.service<AudioSystem>()) audio->backend().setAllPaused(covered);
    }
};

// After each frame, prepares one of the clips the installed AudioSystem has waiting.
class AudioClipPreparer final : public Subsystem {
public:
    static constexpr int kOrder = 301;
    void deliverOutput(Engine& engine) override {
        if (auto* audio = engine.service<AudioSystem>()) audio->prepareNext();
    }
};

}  // namespace engine
