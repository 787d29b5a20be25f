#pragma once
// The browser's input source: touches, the mouse and keys of the page, turned into input events.
//
// - Touches on the canvas are touches with small finger ids (the lowest free one), with the
//   engine's phases: began, moved, ended, cancelled (the browser took the finger away). Their
//   default actions are prevented, so the page neither scrolls nor zooms under a finger and no
//   mouse events are made up from them.
// - The left mouse button is the primary pointer (touch 0, as the input snapshot has it); a
//   drag that leaves the canvas still ends where the button goes up.
// - Positions are drawing-buffer pixels with the origin at the bottom left.
// - Keys by the desktop's names: "Escape", "Space", "Return", "Backspace", "Tab", the arrows,
//   "a".."z", "0".."9".

#include <emscripten/html5.h>

#include <string>

#include "platform/input/device_events.h"
#include "platform/input/input.h"
#include "platform/render/web/web_canvas.h"

namespace engine {

class WebInputSource final : public Input::Source {
public:
    explicit WebInputSource(const WebCanvas& canvas);
    ~WebInputSource() override;
    WebInputSource(const WebInputSource&) = delete;
    WebInputSource& operator=(const WebInputSource&) = delete;

    void poll(Engine& engine, Input& input) override;
    // Lets go of every held button, key and finger (the page was hidden).
    void releaseAll() { events_.releaseAll(); }

    // Our name of a KeyboardEvent.key, "" for keys we do not name.
    static std::string keyName(const std::string& key);

    // The browser's callbacks (public for the C callbacks of html5.h).
    void touch(int eventType, const EmscriptenTouchEvent& e);
    void mouse(int eventType, const EmscriptenMouseEvent& e);
    bool key(int eventType, const EmscriptenKeyboardEvent& e);

private:
    // From the page's client coordinates (CSS pixels from the top left of the viewport).
    Vec2 toPixels(double clientX, double clientY) const;

    const WebCanvas& canvas_;
    DeviceEvents events_;
};

}  // namespace engine
