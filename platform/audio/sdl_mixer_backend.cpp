/*
 * Plays clips on a fixed set of SDL_mixer channels. Opening is tried once and its outcome kept in
 * state_; a play then fetches the decoded file from a cache, takes a free channel and records the
 * new voice's id for that channel. Calls on a voice first match its id against that record, so an
 * old id cannot touch a newer sound on the same channel.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/log.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
// A voice id carries its channel in the low byte and a serial above it.
constexpr VoiceId kChannelMask = 0xFF;
// 0.5 becomes 64 of SDL_mixer's 128. A NaN comes out as 0, because fmax returns its other
// argument.
int mixVolume(float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    // Only an open device has anything to release, as a failed open undoes its own steps. Channels
    // are halted before their chunks are freed, and the chunks go before the mixer closes.
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("audio: no sound device (", SDL_GetError(), "); the game runs silent");
        state_ = State::Failed;
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("audio: cannot open the sound device (", Mix_GetError(), "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = State::Failed;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    // Applies a mute that was set before the device opened, when setMuted could only remember it.
    Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
    state_ = State::Open;
    return true;
}

Mix_Chunk* SdlMixerBackend::chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.filePath);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.filePath.c_str());
    if (!c) logWarning("audio: cannot decode '", clip.path, "' (", Mix_GetError(), "); it stays silent");
    // A failed load is cached as null too, so a bad file is tried and warned about once.
    chunks_[clip.filePath] = c;
    return c;
}

void SdlMixerBackend::prepare(const AudioClip& clip) {
    // Does not open the device itself; before that, a clip is decoded at its first play.
    if (state_ == State::Open) chunk(clip);
}

VoiceId SdlMixerBackend::play(const AudioClip& clip, float volume, bool loop) {
    if (!open()) return 0;
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this sound is dropped
    // A channel keeps the volume of its last voice, so it is set anew for each play.
    Mix_Volume(ch, mixVolume(volume));
    // Serial 1 on channel 3 gives 259 (256 + 3). Serials start at 1, so the first id on channel 0
    // is 256 and not 0, which means no voice.
    VoiceId id = (serial_++ << 8) | static_cast<VoiceId>(ch);
    channelVoice_[static_cast<size_t>(ch)] = id;
    return id;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
    if (voice == 0 || state_ != State::Open) return -1;
    int ch = static_cast<int>(voice & kChannelMask);
    if (ch >= kChannels || channelVoice_[static_cast<size_t>(ch)] != voice) return -1;
    return ch;
}

void SdlMixerBackend::stop(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<size_t>(ch)] = 0;
    }
}

void SdlMixerBackend::pause(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::resume(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerBackend::setMuted(bool muted) {
    muted_ = muted;
    if (state_ == State::Open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlMixerBackend::setAllPaused(bool paused) {
    if (state_ != State::Open) return;
    if (paused) {
        pausedBefore_.assign(static_cast<size_t>(kChannels), false);
        // Read before Mix_Pause(-1), after which the game's own pauses could no longer be told
        // apart.
        for (int ch = 0; ch < kChannels; ++ch) pausedBefore_[static_cast<size_t>(ch)] = Mix_Paused(ch) != 0;
        Mix_Pause(-1);
        return;
    }
    for (int ch = 0; ch < kChannels; ++ch)
        if (static_cast<size_t>(ch) >= pausedBefore_.size() || !pausedBefore_[static_cast<size_t>(ch)]) Mix_Resume(ch);
    pausedBefore_.clear();
}

std::optional<bool> SdlMixerBackend::sounding(VoiceId voice) const {
    // Unknown rather than false, so a silent game falls back on the source's clock.
    if (voice == 0 || state_ != State::Open) return std::nullopt;
    int ch = channelOf(voice);
    // A voice that ran out by itself keeps its entry until the channel is reused, so the mixer has
    // to be asked as well.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
