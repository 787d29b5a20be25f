#pragma once
// The frame's input: the primary pointer (pressed, held, released this frame, position in
// pixels from the bottom left), touches with their phases, the pointer axes "Mouse X" and
// "Mouse Y", and keys by name ("Space", "b", "Escape").
//
// Devices and scripts do not touch this state directly: they queue events (InputEvent), and
// beginFrame folds every queued event into one snapshot with its edges, so that each rule sees
// the same pressed/released edge for the whole frame. The mouse is also touch 0, as a finger
// would be; a real touch also drives the primary pointer.
//
// Several sources may feed one snapshot (the desktop's mouse and an input script). A press
// belongs to the source that made it: until it is let go (and for the rest of that frame),
// pointer events from any other source are dropped, so a resting mouse that SDL reports when
// the window opens under it, or a nudge of it, does not drag a scripted press away, nor a
// script's move a press the player holds.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, TouchBegan, TouchMoved, TouchEnded, TouchCanceled, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    Vec2 position;     // pixels, origin bottom left
    int fingerId = 0;  // touches
    std::string key;   // keys
};

class Input final : public Subsystem {
public:
    // "Mouse X" / "Mouse Y" are the pointer's movement this frame in pixels times this factor.
    static constexpr float kAxisSensitivity = 0.1f;

    // ---- what the rules read ----
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerHeld() const { return held_; }          // down now
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return position_; }
    Vec2 pointerDelta() const { return delta_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    // "Mouse X", "Mouse Y", "Horizontal", "Vertical" (arrow keys / wasd); 0 for other names.
    float axis(std::string_view name) const;
    bool keyPressed(std::string_view key) const;  // went down this frame
    bool keyHeld(std::string_view key) const;
    bool keyReleased(std::string_view key) const;

    // ---- what sources do ----
    void queue(InputEvent event) { events_.push_back({std::move(event), polling_}); }
    void pointerDown(Vec2 at) { queue({InputEvent::Kind::PointerDown, at, 0, {}}); }
    void pointerMove(Vec2 to) { queue({InputEvent::Kind::PointerMove, to, 0, {}}); }
    void pointerUp(Vec2 at) { queue({InputEvent::Kind::PointerUp, at, 0, {}}); }
    void pointerUp() { pointerUp(position_); }
    void keyDown(std::string key) { queue({InputEvent::Kind::KeyDown, {}, 0, std::move(key)}); }
    void keyUp(std::string key) { queue({InputEvent::Kind::KeyUp, {}, 0, std::move(key)}); }
    // A key pressed and let go: down this frame, up the next.
    void tapKey(std::string key);

    // A source called once per frame before the snapshot (the desktop's event pump, a script).
    class Source {
    public:
        virtual ~Source() = default;
        virtual void poll(Engine& engine, Input& input) = 0;
    };
    void addSource(Source* source) { sources_.push_back(source); }
    void removeSource(Source* source);

    // Subsystem. While the game is covered the snapshot goes on (what covers it reads it); when
    // it is uncovered, whatever is still held is let go silently, so that the game never sees
    // the end of a press or a key that began on the covering screen.
    void beginFrame(Engine& engine) override;
    void coveredFrame(Engine& engine, float) override { beginFrame(engine); }
    void coverChanged(Engine& engine, bool covered) override;

    static Input& of(const Engine& engine);  // the engine's input service

private:
    struct FingerState {
        int id;
        Vec2 position;
        Vec2 lastPosition;
        bool down;
        bool began;
        bool ended;
        bool canceled;
    };
    FingerState& finger(int id);

    // An event with the source that queued it (null: queued outside a source's poll).
    struct QueuedEvent {
        InputEvent event;
        const Source* from;
    };
    std::deque<QueuedEvent> events_;
    std::vector<Source*> sources_;
    const Source* polling_ = nullptr;  // the source whose poll is running
    bool pointerOwned_ = false;        // a press (or its release this frame) holds the pointer
    const Source* pointerOwner_ = nullptr;
    std::vector<std::string> tapped_;         // tapped keys, down this frame
    std::vector<std::string> pendingKeyUps_;  // tapped keys to let go of next frame

    bool pressed_ = false, held_ = false, released_ = false;
    Vec2 position_, lastPosition_, delta_;
    bool pointerIsTouch_ = false;  // the pointer follows a real touch
    std::vector<FingerState> fingers_;
    std::vector<Touch> touches_;
    std::vector<std::string> keysHeld_, keysPressed_, keysReleased_;
};

}  // namespace engine
