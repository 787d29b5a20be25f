/*
 * Turns device calls into a queue of input events, dropping those that don't fit the held state it
 * tracks. Calls append in arrival order; deliver empties the queue but keeps the held state, so a
 * press held across frames still pairs with its release.
 */
#include "platform/input/device_events.h"

#include <algorithm>

namespace engine {

void DeviceEvents::pointerButton(bool down, Vec2 at) {
    // Stored even when the event is dropped, so releaseAll lifts the pointer at its latest
    // position.
    pointerAt_ = at;
    if (down == pointerDown_) return;
    pointerDown_ = down;
    pending_.push_back({down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, at, 0, {}});
}

void DeviceEvents::pointerMoved(Vec2 at) {
    pointerAt_ = at;
    pending_.push_back({InputEvent::Kind::PointerMove, at, 0, {}});
}

int DeviceEvents::fingerSlot(std::int64_t deviceId, bool create) {
    // Known ids are matched before a free slot is taken, so a repeated Began keeps its slot.
    // Fingers 70 and 71 get 0 and 1; once 70 lifts, 72 gets 0.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == deviceId) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == kFree) {
            fingers_[i] = deviceId;
            return static_cast<int>(i);
        }
    fingers_.push_back(deviceId);
    fingerAt_.push_back({});
    return static_cast<int>(fingers_.size() - 1);
}

void DeviceEvents::finger(std::int64_t deviceId, FingerPhase phase, Vec2 at) {
    const int slot = fingerSlot(deviceId, phase == FingerPhase::Began);
    if (slot < 0) return;
    fingerAt_[static_cast<size_t>(slot)] = at;
    InputEvent::Kind kind = InputEvent::Kind::TouchBegan;
    switch (phase) {
        case FingerPhase::Began: kind = InputEvent::Kind::TouchBegan; break;
        case FingerPhase::Moved: kind = InputEvent::Kind::TouchMoved; break;
        case FingerPhase::Ended: kind = InputEvent::Kind::TouchEnded; break;
        case FingerPhase::Canceled: kind = InputEvent::Kind::TouchCanceled; break;
    }
    pending_.push_back({kind, at, slot, {}});
    // Freed only after the event has taken the slot number; the next finger to land may reuse it
    // within the same frame.
    if (phase == FingerPhase::Ended || phase == FingerPhase::Canceled) fingers_[static_cast<size_t>(slot)] = kFree;
}

void DeviceEvents::key(const std::string& name, bool down) {
    const bool held = std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
    if (down == held) return;
    if (down) keysDown_.push_back(name);
    else std::erase(keysDown_, name);
    pending_.push_back({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, name});
}

void DeviceEvents::releaseAll() {
    // The held state is cleared along with this, so a real release that arrives later is dropped
    // rather than reported twice.
    if (pointerDown_) pending_.push_back({InputEvent::Kind::PointerUp, pointerAt_, 0, {}});
    pointerDown_ = false;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] != kFree) {
            pending_.push_back({InputEvent::Kind::TouchCanceled, fingerAt_[i], static_cast<int>(i), {}});
            fingers_[i] = kFree;
        }
    for (const std::string& k : keysDown_) pending_.push_back({InputEvent::Kind::KeyUp, {}, 0, k});
    keysDown_.clear();
}

void DeviceEvents::deliver(Input& input) {
    for (InputEvent& e : pending_) input.queue(std::move(e));
    pending_.clear();
}

}  // namespace engine
