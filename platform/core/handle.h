#pragma once
// Checked references to scene objects and components.
//
// A component never keeps a raw pointer to another object across frames: it keeps a Handle,
// which reads as missing (null) once its target is destroyed. Handles stay safe after a scene
// change and in static `instance` fields that outlive their scene.

#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class GameObject;
class Component;

// Shared between a target and the handles to it. The target clears `target` when it dies; the
// block itself lives until the last handle lets go. Single-threaded by design.
struct Anchor {
    void* target = nullptr;
    std::uint32_t refs = 1;
    void retain() { ++refs; }
    // Out of line: inlined, gcc cannot see that two handles share one block and warns falsely.
    void release();
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    Handle(const Handle& o) : anchor_(o.anchor_) {
        if (anchor_) anchor_->retain();
    }
    Handle(Handle&& o) noexcept : anchor_(std::exchange(o.anchor_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& o) : anchor_(o.anchorForCast()) {
        if (anchor_) anchor_->retain();
    }
    ~Handle() {
        if (anchor_) anchor_->release();
    }

    Handle& operator=(const Handle& o) {
        if (o.anchor_) o.anchor_->retain();
        if (anchor_) anchor_->release();
        anchor_ = o.anchor_;
        return *this;
    }
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            if (anchor_) anchor_->release();
            anchor_ = std::exchange(o.anchor_, nullptr);
        }
        return *this;
    }
    Handle& operator=(T* target) {
        reset(target);
        return *this;
    }
    Handle& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    // The target, or null when it has been destroyed (or was never set).
    T* get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(anchor_->target);
        } else {
            return static_cast<T*>(static_cast<Component*>(anchor_->target));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool missing() const { return get() == nullptr; }
    // True when a target was set, even if it has been destroyed since.
    bool wasSet() const { return anchor_ != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    Anchor* anchorForCast() const { return anchor_; }

private:
    void reset(T* target);
    Anchor* anchor_ = nullptr;
};

}  // namespace engine
