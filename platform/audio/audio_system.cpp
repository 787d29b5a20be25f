#include "platform/audio/audio_system.h"

#include "platform/core/engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

double AudioSystem::clock() const { return engine_.time().unscaledTime; }

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMuted(muted);
}

void AudioSystem::playOneShot(const AudioClip& clip, float volume) {
    if (!muted_) backend_->play(clip, clamp01(volume), false);
}

}  // namespace engine
