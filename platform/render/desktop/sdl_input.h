#pragma once
// The desktop's input source: SDL mouse, touch and keyboard events turned into input events.
//
// - The left mouse button is the primary pointer (and touch 0, as the input snapshot has it).
// - Real touches (SDL finger events) are touches with small finger ids (the lowest free one).
// - SDL also makes mouse events out of touches (SDL_TOUCH_MOUSEID); they are dropped, so a
//   finger is never counted twice.
// - Positions are drawable pixels with the origin at the bottom left (SDL's are window points
//   from the top left; HiDPI windows have more pixels than points).
// - Keys by name: "Space", "Escape", "Return", "Backspace", "Tab", "Left", "Right", "Up",
//   "Down", "a".."z", "0".."9" (what Escape does is the BackButton service's business).

#include <SDL.h>

#include <string>

#include "platform/input/device_events.h"
#include "platform/input/input.h"

namespace engine {

struct PointerSpace {
    int windowWidth = 540, windowHeight = 960;      // SDL window size in points
    int drawableWidth = 540, drawableHeight = 960;  // in pixels
};

class SdlInputSource final : public Input::Source {
public:
    // Takes one SDL event; true when it was an input event (used, or dropped on purpose).
    bool handle(const SDL_Event& event, const PointerSpace& space);
    // Hands the events taken since the last frame to the input snapshot.
    void poll(Engine& engine, Input& input) override;
    // Lets go of every held button, key and finger (the window lost focus).
    void releaseAll() { events_.releaseAll(); }

    // Our name of an SDL key, "" for keys we do not name.
    static std::string keyName(SDL_Keycode key);

private:
    DeviceEvents events_;
};

}  // namespace engine
