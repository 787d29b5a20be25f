/*
 * Keeps the sound backend, the mute state and a queue of clips waiting to be decoded. Each
 * prepareNext call takes clips from the front until it has prepared one.
 */
#include "platform/audio/audio_system.h"

#include "platform/core/engine.h"

namespace engine {

// A null backend is replaced by the silent one, so backend_ can be used without a check.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

double AudioSystem::clock() const { return engine_.time().unscaledTime; }

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMuted(muted);
}

void AudioSystem::prepareLater(const std::shared_ptr<AudioClip>& clip) {
    // Stored as a weak reference: waiting in the queue does not keep a clip alive.
    if (clip) unprepared_.push_back(clip);
}

bool AudioSystem::prepareNext() {
    while (!unprepared_.empty()) {
        std::shared_ptr<AudioClip> clip = unprepared_.front().lock();
        unprepared_.pop_front();
        if (!clip) continue;  // nobody holds it any more
        backend_->prepare(*clip);
        return true;
    }
    return false;
}

void AudioSystem::playOneShot(const AudioClip& clip, float volume) {
    if (!muted_) backend_->play(clip, clamp01(volume), false);
}

}  // namespace engine
