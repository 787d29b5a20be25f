#pragma once
// Plays clips on its object. `play` starts the clip from its beginning (a playing one starts
// over); `playOneShot` plays another clip over whatever plays, without stopping it. isPlaying is
// true while the clip or a one-shot still has time left (paused: false). The source stops when
// its object is hidden or destroyed and, with playOnAwake, plays its clip each time it is shown.
//
// Music that carries on across scenes: an AudioSource on a persistent object.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;

    static void bind(ClassBinder<AudioSource>& b);

    void play();
    void pause();
    void unPause();
    void stop();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    bool isPlaying() const;
    // Seconds into the clip (looping clips wrap).
    float time() const;

    float volume() const { return volume_; }
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Voice {
        VoiceId id = 0;
        double startedAt = 0;
        float length = 0;
        float volumeScale = 1;
        bool loop = false;
        bool active = false;
    };
    AudioSystem* system() const;
    double now() const;
    bool sounding(const Voice& v) const;
    float effectiveVolume(float scale) const;
    void applyVolumes();
    void playOneShotOp(const std::string& path);

    float volume_ = 1;
    bool mute_ = false;
    Voice main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace engine
