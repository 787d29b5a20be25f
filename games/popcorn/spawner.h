#pragma once
// Pours popcorn while the pointer is held: one piece per rendered frame from one of three
// nozzles (the spawner's first three children), parented under the container and pushed along
// one world axis. A pop sound and a light haptic pulse accompany the pour at a fixed cadence.

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class Spawner : public engine::Component {
public:
    engine::Prefab PopCorn;  // one piece: a rigid body with a collider, tagged "PopCorn"
    bool left = false;       // push toward world left (-x); the first flag set wins
    bool right = false;
    bool up = false;
    bool down = false;
    float Speed = 0;                           // impulse per second of frame time along the push direction
    engine::Handle<engine::GameObject> Shape;  // the container; new pieces become its children
    // Countdown of the pop sound, in tenths per frame (not frame time): the sound comes on the
    // 2nd held frame and then every 6th. Not a scene field; a release does not reset it.
    float delay = 0.15f;
    bool createpopcorn = false;  // true from the first frame; the level flow clears it at the end

    static void bind(engine::ClassBinder<Spawner>& b);

    void start() override;
    void update() override;

    // The push of the first direction flag that is set, or zero when none is.
    engine::Vec3 pushDirection() const;

private:
    void countDownPopSound();
    void pourOnePiece();
};

}  // namespace games::popcorn
