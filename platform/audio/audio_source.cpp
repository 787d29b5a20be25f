/*
 * Plays one main clip and overlapping one-shots through the AudioSystem's backend, keeping a start
 * time and length for each voice. Whether a voice still sounds is asked of the backend first and
 * worked out from those records when it does not know. Pausing freezes the clock reading for the
 * main clip and the one-shots together, and resuming moves their start times forward by the time
 * held. Stopping, which hiding and destroying also do, forgets every voice.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

// `volume_` is bound as a bare field, so a value set through it does not pass setVolume's clamp;
// effectiveVolume clamps it on use.
void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip)
        .doc("the sound this source plays")
        .field("volume", &AudioSource::volume_)
        .unit("0 to 1")
        .doc("loudness of the source")
        .field("loop", &AudioSource::loop)
        .doc("starts again at the end instead of stopping")
        .field("playOnAwake", &AudioSource::playOnAwake)
        .doc("starts playing when the object wakes")
        .field("mute", &AudioSource::mute_)
        .doc("silences the source while it goes on playing")
        .op("Play", &AudioSource::play)
        .doc("plays the clip from its start")
        .op("Pause", &AudioSource::pause)
        .doc("pauses the clip where it is")
        .op("UnPause", &AudioSource::unPause)
        .doc("goes on from where Pause stopped")
        .op("Stop", &AudioSource::stop)
        .doc("stops the clip")
        .op("PlayOneShot", &AudioSource::playOneShotOp)
        .doc("plays the sound file at the given content path once, over whatever is playing");
}

AudioSystem* AudioSource::system() const { return service<AudioSystem>(); }

// Both branches read the same unscaled time, so a source measures alike with or without an
// AudioSystem.
double AudioSource::now() const {
    const AudioSystem* s = system();
    return s ? s->clock() : engine().time().unscaledTime;
}

// Either mute gives 0 whatever the scale. Otherwise the product is held to 0..1: volume 0.5 at
// scale 3 gives 1, not 1.5.
float AudioSource::effectiveVolume(float scale) const {
    const AudioSystem* s = system();
    if (mute_ || (s && s->muted())) return 0;
    return std::clamp(volume_ * scale, 0.0f, 1.0f);
}

bool AudioSource::sounding(const Voice& v) const {
    if (!v.active) return false;
    if (const AudioSystem* s = system())
        if (auto known = s->backend().sounding(v.id)) return *known;
    // While paused, time stands still at pausedAt_. The small margin ends a clip that is within a
    // microsecond of its length, so rounding in the clock does not keep it alive: 0.9999995 s into
    // a 1 s clip counts as over.
    double elapsed = (paused_ ? pausedAt_ : now()) - v.startedAt;
    return v.loop || elapsed + 1e-6 < v.length;
}

void AudioSource::play() {
    if (!clip) {
        logWarning("AudioSource on '", gameObject().path(), "': play() without a clip");
        return;
    }
    AudioSystem* s = system();
    // Must come before main_ is overwritten, since main_ holds the only id by which the old voice
    // can be stopped.
    if (main_.active && s) s->backend().stop(main_.id);
    paused_ = false;
    // The record is active before the backend answers. If the backend returns 0, the clip still
    // runs its length by the clock, so game logic waiting on isPlaying goes on as usual.
    main_ = {0, now(), clip->length(), 1, loop, true};
    if (s) main_.id = s->backend().play(*clip, effectiveVolume(1), loop);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    // Finished one-shots are cleared out here, which keeps the list from growing with every shot.
    std::erase_if(shots_, [this](const Voice& v) { return !sounding(v); });
    Voice v{0, now(), oneShot->length(), volumeScale, false, true};
    if (AudioSystem* s = system()) v.id = s->backend().play(*oneShot, effectiveVolume(volumeScale), false);
    shots_.push_back(v);
}

void AudioSource::playOneShotOp(const std::string& path) {
    std::string error;
    auto c = engine().assets().load<AudioClip>(path, error);
    if (!c) {
        logWarning("AudioSource on '", gameObject().path(), "': ", error);
        return;
    }
    playOneShot(c);
}

void AudioSource::pause() {
    // With nothing sounding, paused_ stays false and a later unPause does nothing.
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    pausedAt_ = now();
    if (AudioSystem* s = system()) {
        s->backend().pause(main_.id);
        for (const Voice& v : shots_) s->backend().pause(v.id);
    }
}

void AudioSource::unPause() {
    if (!paused_) return;
    double held = now() - pausedAt_;
    paused_ = false;
    // Started at 10, paused at 12 and resumed at 15, a voice now counts as started at 13, so it is
    // again 2 seconds in.
    main_.startedAt += held;
    for (Voice& v : shots_) v.startedAt += held;
    if (AudioSystem* s = system()) {
        s->backend().resume(main_.id);
        for (const Voice& v : shots_) s->backend().resume(v.id);
    }
}

void AudioSource::stop() {
    if (AudioSystem* s = system()) {
        if (main_.active) s->backend().stop(main_.id);
        for (const Voice& v : shots_) s->backend().stop(v.id);
    }
    main_ = {};
    shots_.clear();
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (sounding(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [this](const Voice& v) { return sounding(v); });
}

float AudioSource::time() const {
    if (!main_.active) return 0;
    double elapsed = (paused_ ? pausedAt_ : now()) - main_.startedAt;
    if (main_.length <= 0) return 0;
    // 2.5 seconds into a looping 1-second clip gives 0.5. A clip that does not loop stays at its
    // length once it has ended, until stop or another play.
    if (main_.loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(main_.length)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(main_.length)));
}

// Each one-shot keeps the scale it was started with, so a volume change preserves their loudness
// relative to the main clip.
void AudioSource::applyVolumes() {
    AudioSystem* s = system();
    if (!s) return;
    s->backend().setVolume(main_.id, effectiveVolume(1));
    for (const Voice& v : shots_) s->backend().setVolume(v.id, effectiveVolume(v.volumeScale));
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolumes();
}

void AudioSource::onEnable() {
    // Checking the clip here spares a source without one the warning play() would log each time it
    // is shown.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace engine
