/*
 * Turns browser touch, mouse and key callbacks into engine input events. The constructor registers
 * C callbacks that carry the object's address; each forwards to a method that translates the event
 * and stores it in events_. poll() later hands what was gathered to the Input. Positions pass
 * through toPixels(), which relies on the canvas's last measured place and size.
 */
#include "platform/render/web/web_input.h"

#include <algorithm>

namespace engine {

namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    static_cast<WebInputSource*>(user)->touch(type, *e);
    return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    static_cast<WebInputSource*>(user)->mouse(type, *e);
    // Consuming the press suppresses browser defaults such as starting a text selection. Moves and
    // releases are heard on the whole window, so they keep their defaults for the rest of the
    // page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // Keys without a name, such as F5, keep their browser action.
    return static_cast<WebInputSource*>(user)->key(type, *e) ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The browser holds `this` from here on, so the object must stay at its address until the
// destructor has unregistered it.
WebInputSource::WebInputSource(const WebCanvas& canvas) : canvas_(canvas) {
    const char* target = canvas_.selector().c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    // Moves and the release are followed on the whole window: a drag may leave the canvas.
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(kWindow, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(kWindow, this, EM_TRUE, onKey);
}

WebInputSource::~WebInputSource() {
    // The selector is read from the canvas again, so the canvas must outlive this object.
    const char* target = canvas_.selector().c_str();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_TRUE, nullptr);
}

Vec2 WebInputSource::toPixels(double clientX, double clientY) const {
    // A canvas with no page size yet would otherwise divide by zero.
    const double w = canvas_.cssWidth() > 0 ? canvas_.cssWidth() : 1;
    const double h = canvas_.cssHeight() > 0 ? canvas_.cssHeight() : 1;
    // Clamping holds a drag that leaves the canvas at its edge.
    const double x = std::clamp((clientX - canvas_.cssLeft()) / w, 0.0, 1.0);
    const double y = std::clamp((clientY - canvas_.cssTop()) / h, 0.0, 1.0);
    // The page counts y downwards, the engine upwards. For a 400x200 canvas at (100, 50) with an
    // 800x400 buffer, client (200, 100) gives fractions 0.25 and 0.25, hence pixel (200, 300).
    return {static_cast<float>(x * canvas_.pixelWidth()), static_cast<float>((1.0 - y) * canvas_.pixelHeight())};
}

void WebInputSource::touch(int type, const EmscriptenTouchEvent& e) {
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        // The event also lists fingers that are merely still down; without this test, moving one
        // finger would report a move for the others too.
        if (!t.isChanged) continue;
        using Phase = DeviceEvents::FingerPhase;
        const Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Phase::Began
                            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Moved
                            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Ended
                                                                 : Phase::Canceled;
        events_.finger(t.identifier, phase, toPixels(static_cast<double>(t.clientX), static_cast<double>(t.clientY)));
    }
}

void WebInputSource::mouse(int type, const EmscriptenMouseEvent& e) {
    // `button` tells which button changed, which means nothing for a move, so moves pass whatever
    // it holds. Presses and releases count for the left button alone.
    if (e.button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return;
    const Vec2 at = toPixels(static_cast<double>(e.clientX), static_cast<double>(e.clientY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) events_.pointerMoved(at);
    else events_.pointerButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, at);
}

bool WebInputSource::key(int type, const EmscriptenKeyboardEvent& e) {
    // Press and release go through the same naming, so both reach events_ under one name.
    const std::string name = keyName(e.key);
    if (name.empty()) return false;
    events_.key(name, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return true;
}

std::string WebInputSource::keyName(const std::string& key) {
    // Size counts UTF-8 bytes: a letter such as "é" has two, misses this block and ends up
    // unnamed.
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return key;
        // Folding case keeps a key whole when Shift changes in between: pressed as "A" and
        // released as "a", it is "a" both times.
        if (c >= 'A' && c <= 'Z') return std::string(1, static_cast<char>(c - 'A' + 'a'));
        if (c >= '0' && c <= '9') return key;
        if (c == ' ') return "Space";
        return "";
    }
    // The back keys of phones and browsers act as Escape.
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return "Escape";
    if (key == "Enter") return "Return";
    if (key == "Backspace" || key == "Tab") return key;
    if (key == "ArrowLeft") return "Left";
    if (key == "ArrowRight") return "Right";
    if (key == "ArrowUp") return "Up";
    if (key == "ArrowDown") return "Down";
    return "";
}

void WebInputSource::poll(Engine&, Input& input) { events_.deliver(input); }

}  // namespace engine
