/*
 * Folds queued pointer, touch and key events into one snapshot per frame. beginFrame lets each
 * source queue its events, resets last frame's edges, applies the queue in order, then derives the
 * pointer delta and touch list from the finger records. Pressed and released marks last for one
 * snapshot, while held state, positions and unfinished fingers carry over. An event queued after
 * beginFrame shows up in the next snapshot.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace engine {

Input& Input::of(const Engine& engine) { return *engine.service<Input>(); }

// Drops the pointer without deleting the source. Must not be called from inside a poll, because
// beginFrame is then looping over sources_.
void Input::removeSource(Source* source) { std::erase(sources_, source); }

// The release goes through two lists: tapped_ moves to pendingKeyUps_ only after the press has
// been folded in. A tap made between frames N and N+1 is thus pressed in N+1 and released in N+2,
// not both at once.
void Input::tapKey(std::string key) {
    keyDown(key);
    tapped_.push_back(std::move(key));
}

// Finds the record by id or appends a blank one. The reference holds only until fingers_ next
// grows or is erased from.
Input::FingerState& Input::finger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return f;
    fingers_.push_back({id, {}, {}, false, false, false, false});
    return fingers_.back();
}

namespace {
bool contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

void Input::beginFrame(Engine& engine) {
    // Releases are queued before the sources run, so a key tapped again this frame goes up and
    // then down, and counts as a new press.
    for (const std::string& key : pendingKeyUps_) keyUp(key);
    pendingKeyUps_.clear();
    for (Source* s : sources_) {
        polling_ = s;
        s->poll(engine, *this);
    }
    polling_ = nullptr;

    pressed_ = released_ = false;
    keysPressed_.clear();
    keysReleased_.clear();
    lastPosition_ = position_;
    // A release leaves the owner in place, which shuts other sources out for the rest of that
    // frame; ownership lapses here, before new events are applied.
    if (!held_) pointerOwned_ = false;
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](const FingerState& f) { return f.ended || f.canceled; });
    for (auto& f : fingers_) {
        f.began = false;
        f.lastPosition = f.position;
    }

    while (!events_.empty()) {
        InputEvent e = std::move(events_.front().event);
        const Source* from = events_.front().from;
        events_.pop_front();
        // None holds the pointer, or this event's source does.
        const bool mayMovePointer = !pointerOwned_ || pointerOwner_ == from;
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
            case InputEvent::Kind::TouchBegan: {
                bool isTouch = e.kind == InputEvent::Kind::TouchBegan;
                // Only mouse events are dropped outright. A touch from another source still gets
                // its finger record but cannot drive the pointer.
                if (!isTouch && !mayMovePointer) break;
                int id = isTouch ? e.fingerId : 0;
                FingerState& f = finger(id);
                f.down = true;
                f.began = true;
                f.ended = f.canceled = false;
                f.position = f.lastPosition = e.position;
                // A second finger landing while the pointer is held leaves the pointer where it
                // is; a mouse press always takes it.
                if (mayMovePointer && (!isTouch || fingers_.size() == 1 || !held_)) {
                    if (!held_) {
                        pressed_ = true;
                        pointerOwned_ = true;
                        pointerOwner_ = from;
                    }
                    held_ = true;
                    position_ = e.position;
                    // Starts the delta at the press point: a pointer last seen at (10, 10) and
                    // pressed at (300, 200) reports no movement, not (290, 190).
                    if (pressed_) lastPosition_ = e.position;
                    pointerIsTouch_ = isTouch;
                }
                break;
            }
            case InputEvent::Kind::PointerMove:
            case InputEvent::Kind::TouchMoved: {
                bool isTouch = e.kind == InputEvent::Kind::TouchMoved;
                if (!isTouch && !mayMovePointer) break;
                int id = isTouch ? e.fingerId : 0;
                if ((!isTouch || pointerIsTouch_) && mayMovePointer) position_ = e.position;
                // Moves never create a finger, so a hovering mouse changes position_ but yields no
                // touch.
                for (auto& f : fingers_)
                    if (f.id == id && f.down) f.position = e.position;
                break;
            }
            case InputEvent::Kind::PointerUp:
            case InputEvent::Kind::TouchEnded:
            case InputEvent::Kind::TouchCanceled: {
                bool isTouch = e.kind != InputEvent::Kind::PointerUp;
                if (!isTouch && !mayMovePointer) break;
                int id = isTouch ? e.fingerId : 0;
                for (auto& f : fingers_)
                    if (f.id == id && f.down) {
                        f.down = false;
                        f.position = e.position;
                        if (e.kind == InputEvent::Kind::TouchCanceled) f.canceled = true;
                        else f.ended = true;
                    }
                bool pointerFinger = !isTouch || pointerIsTouch_;
                if (pointerFinger && held_ && mayMovePointer) {
                    bool otherDown = std::any_of(fingers_.begin(), fingers_.end(), [](const FingerState& f) { return f.down; });
                    // Lifting one of two fingers keeps the pointer held until the last is up; a
                    // mouse release ends it at once.
                    if (!otherDown || !isTouch) {
                        held_ = false;
                        released_ = true;
                        position_ = e.position;
                    }
                }
                break;
            }
            case InputEvent::Kind::KeyDown:
                // Repeated downs for a held key add no second press edge.
                if (!contains(keysHeld_, e.key)) {
                    keysHeld_.push_back(e.key);
                    keysPressed_.push_back(e.key);
                }
                break;
            case InputEvent::Kind::KeyUp:
                if (contains(keysHeld_, e.key)) {
                    std::erase(keysHeld_, e.key);
                    keysReleased_.push_back(e.key);
                }
                break;
        }
    }

    // Keys tapped for this frame go up at the start of the next one.
    for (std::string& key : tapped_) pendingKeyUps_.push_back(std::move(key));
    tapped_.clear();

    delta_ = position_ - lastPosition_;
    touches_.clear();
    for (const auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.began ? Vec2{} : f.position - f.lastPosition;
        // The end wins over the start: a finger that went down and up within one frame is reported
        // once, as Ended, with a zero delta.
        if (f.canceled) t.phase = TouchPhase::Canceled;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (f.began) t.phase = TouchPhase::Began;
        else if (t.deltaPosition.sqrLength() > 0) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
    }
}

void Input::coverChanged(Engine&, bool covered) {
    // Only uncovering wipes the state. A KeyUp or PointerUp arriving later finds nothing held and
    // so produces no released edge.
    if (covered) return;
    pressed_ = held_ = released_ = false;
    delta_ = {};
    fingers_.clear();
    touches_.clear();
    keysHeld_.clear();
    keysPressed_.clear();
    keysReleased_.clear();
}

float Input::axis(std::string_view name) const {
    if (name == "Mouse X") return delta_.x * kAxisSensitivity;
    if (name == "Mouse Y") return delta_.y * kAxisSensitivity;
    if (name == "Horizontal")
        return (keyHeld("Right") || keyHeld("d") ? 1.0f : 0.0f) - (keyHeld("Left") || keyHeld("a") ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (keyHeld("Up") || keyHeld("w") ? 1.0f : 0.0f) - (keyHeld("Down") || keyHeld("s") ? 1.0f : 0.0f);
    return 0.0f;
}

bool Input::keyPressed(std::string_view key) const { return contains(keysPressed_, key); }
bool Input::keyHeld(std::string_view key) const { return contains(keysHeld_, key); }
bool Input::keyReleased(std::string_view key) const { return contains(keysReleased_, key); }

}  // namespace engine
