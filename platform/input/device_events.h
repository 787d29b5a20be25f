#pragma once
// What a player's device holds down, and the input events it has made since the last frame: the
// bookkeeping that the desktop's and the browser's input sources share. They turn their own
// events (SDL's, the page's) into these calls; the engine reads the queue once a frame.
//
// - The primary button is the pointer; a press or release that repeats the button's state is
//   dropped.
// - Fingers get small ids, the lowest free one, from whatever ids the device gives them; a move
//   or lift of a finger that never landed is dropped.
// - A key repeat (down while held) and the release of a key pressed elsewhere are dropped.
// - releaseAll() lets go of everything held (focus lost, page hidden): the pointer goes up,
//   fingers are cancelled, keys go up.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace engine {

class DeviceEvents {
public:
    void pointerButton(bool down, Vec2 at);
    void pointerMoved(Vec2 at);
    enum class FingerPhase { Began, Moved, Ended, Canceled };
    void finger(std::int64_t deviceId, FingerPhase phase, Vec2 at);
    void key(const std::string& name, bool down);
    void releaseAll();

    // Hands the queued events to the input snapshot.
    void deliver(Input& input);

private:
    int fingerSlot(std::int64_t deviceId, bool create);

    static constexpr std::int64_t kFree = -1;
    std::vector<InputEvent> pending_;
    std::vector<std::int64_t> fingers_;  // index = our finger id; freed slots hold kFree
    std::vector<Vec2> fingerAt_;
    std::vector<std::string> keysDown_;
    bool pointerDown_ = false;
    Vec2 pointerAt_;
};

}  // namespace engine
