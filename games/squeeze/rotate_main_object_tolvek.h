#pragma once
// The two-sided pop-it board. Its turn-over button (Rotate) turns it half a turn about the
// vertical axis over one second; just before, Pop brings back, ready to press, every bubble of
// the face about to be shown whose partner (same index) on the face now shown is pressed in.
// While the board is turning the button does nothing.

#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"

namespace engine {
class AudioSource;
}

namespace games::squeeze {

class RotateMainObject_Tolvek : public engine::Component {
public:
    static constexpr float kTurnSeconds = 1;
    // Yaws within this many degrees of 0 or 180 count as the board at rest: Euler angles read
    // back from a rotation carry rounding (180 may read 179.99998).
    static constexpr float kRestTolerance = 0.01f;

    // The first board of the scene; later ones do not replace it.
    inline static engine::Handle<RotateMainObject_Tolvek> instance;
    std::vector<engine::Handle<engine::GameObject>> frontBlend;
    std::vector<engine::Handle<engine::GameObject>> backBlend;  // paired by index with frontBlend
    // A turn-over has been asked for and not yet started.
    inline static bool rotate = false;
    int frontnumofBlends = 0;
    engine::Handle<engine::AudioSource> audioSource;  // the pop sound the bubbles play

    static void bind(engine::ClassBinder<RotateMainObject_Tolvek>& b);

    void awake() override;
    void start() override;
    void update() override;

    void Rotate();
    void Pop();
    void PopIn() {}
    void PopOut() {}

    // Rotation about the vertical axis, 0 to 360, in the parent's space.
    float yaw() const;
    bool turning() const { return turn_.isPlaying(); }

private:
    engine::TweenHandle turn_;
};

}  // namespace games::squeeze
