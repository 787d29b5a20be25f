#pragma once
// A field of a physics component that reads as its value and tells the component when the game
// writes a new one, so that the physics world looks again only at what changed instead of
// reading every body and collider at every step.

#include <string>
#include <utility>

#include "platform/core/reflection.h"

namespace engine {

class FieldWatcher {
public:
    virtual void fieldChanged() = 0;

protected:
    ~FieldWatcher() = default;
};

template <class T>
class WatchedField {
public:
    WatchedField(FieldWatcher* owner, T value) : value_(std::move(value)), owner_(owner) {}
    WatchedField(const WatchedField&) = delete;  // it belongs to one component
    WatchedField& operator=(const WatchedField& other) { return *this = other.value_; }
    WatchedField& operator=(const T& value) {
        if (value == value_) return *this;
        value_ = value;
        owner_->fieldChanged();
        return *this;
    }
    template <class U>
    WatchedField& operator+=(const U& delta) {
        return *this = T(value_ + delta);
    }
    template <class U>
    WatchedField& operator-=(const U& delta) {
        return *this = T(value_ - delta);
    }
    template <class U>
    WatchedField& operator*=(const U& factor) {
        return *this = T(value_ * factor);
    }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
    FieldWatcher* owner_;
};

// Read from scene text as the plain value.
template <class T>
struct FieldCodec<WatchedField<T>> {
    static std::string decode(const Value& v, WatchedField<T>& out, FieldLoader& loader) {
        T value = out.value();
        std::string error = FieldCodec<T>::decode(v, value, loader);
        if (error.empty()) out = value;
        return error;
    }
};

}  // namespace engine
