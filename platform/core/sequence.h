#pragma once
// Sequences: C++20 coroutines that run a component's timed steps across frames.
//
//   Sequence Panel::ShowLater() {
//       co_await Seconds(1.5f);     // game time; time scale 0 holds it
//       co_await NextFrame{};       // exactly one frame
//       co_await Until([this] { return loaded; });
//       co_await OtherSequence();   // runs another sequence to its end
//   }
//
// A sequence starts when a component starts it (startSequence) and runs at once up to its first
// wait. It belongs to that component (the runner) and is stopped when the runner's object is
// destroyed or deactivated. Waiting sequences are resumed once per frame, after the every-frame
// hooks and the delayed calls.

#include "platform/core/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

using SequenceId = std::uint64_t;

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
};
// Unscaled (real) seconds: keeps running while the time scale is 0.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
// Waits until the condition holds (tested once per frame).
//
// gcc 12 destroys temporaries that have a destructor twice when they stand in a co_await
// operand. So `Until` itself is trivially destructible (the condition lives on the heap and the
// awaiting sequence takes it over), and a condition written in place may only capture plain
// values and pointers: `co_await Until([this] { return ready; });`. A condition that captures
// something with a destructor (a shared_ptr, a string) must be named first:
//   auto ready = [request] { return request->done; };
//   co_await Until(ready);
struct Until {
    template <class F>
    explicit Until(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                      "name a condition that captures values with destructors before awaiting it (gcc 12)");
    }
    std::function<bool()>* condition;
};

// A value that arrives later (a download, an advert's outcome). The producer sets it on the
// main thread; a sequence waits with `co_await result` and then reads it.
template <class T>
class Async {
public:
    Async() : state_(std::make_shared<State>()) {}
    void set(T value) {
        state_->value = std::move(value);
        state_->ready = true;
    }
    bool ready() const { return state_->ready; }
    const T& get() const { return state_->value; }

private:
    struct State {
        bool ready = false;
        T value{};
    };
    std::shared_ptr<State> state_;
};

// What a suspended sequence waits for. Read by the scheduler.
struct SequenceWait {
    enum class Kind { None, GameTime, RealTime, Frames, Condition };
    Kind kind = Kind::None;
    double until = 0;  // GameTime / RealTime deadline
    int frame = 0;     // Frames: resume on or after this frame count
    std::function<bool()> condition;
};

class SequenceScheduler;

namespace sequence_detail {
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
}  // namespace sequence_detail

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        SequenceScheduler* scheduler = nullptr;  // set when started
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Explicit return types: clang 14 cannot use a deduced one before its definition.
        sequence_detail::WaitAwaiter await_transform(Seconds s);
        sequence_detail::WaitAwaiter await_transform(RealSeconds s);
        sequence_detail::WaitAwaiter await_transform(NextFrame);
        sequence_detail::WaitAwaiter await_transform(Until u);
        template <class T>
        sequence_detail::WaitAwaiter await_transform(const Async<T>& a) {
            auto ready = [a] { return a.ready(); };
            return await_transform(Until(ready));
        }
        // A temporary Async in a co_await operand would be destroyed twice by gcc 12: await a
        // named one.
        template <class T>
        void await_transform(Async<T>&& a) = delete;
        sequence_detail::WaitAwaiter await_transform(Sequence child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_;
};

// Implemented by the engine's scheduler; the awaiters only need these.
class SequenceScheduler {
public:
    virtual ~SequenceScheduler() = default;
    virtual double gameTime() const = 0;
    virtual double realTime() const = 0;
    virtual int frameCount() const = 0;
    // Runs `child` for the same runner as `parent`; returns a flag set when the child ends.
    virtual std::shared_ptr<bool> startChild(Sequence::Handle parent, Sequence child) = 0;
};

inline sequence_detail::WaitAwaiter Sequence::promise_type::await_transform(Seconds s) {
    wait = {};
    wait.kind = SequenceWait::Kind::GameTime;
    wait.until = (scheduler ? scheduler->gameTime() : 0.0) + s.seconds;
    return sequence_detail::WaitAwaiter{};
}

inline sequence_detail::WaitAwaiter Sequence::promise_type::await_transform(RealSeconds s) {
    wait = {};
    wait.kind = SequenceWait::Kind::RealTime;
    wait.until = (scheduler ? scheduler->realTime() : 0.0) + s.seconds;
    return sequence_detail::WaitAwaiter{};
}

inline sequence_detail::WaitAwaiter Sequence::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = SequenceWait::Kind::Frames;
    wait.frame = (scheduler ? scheduler->frameCount() : 0) + 1;
    return sequence_detail::WaitAwaiter{};
}

inline sequence_detail::WaitAwaiter Sequence::promise_type::await_transform(Until u) {
    wait = {};
    wait.kind = SequenceWait::Kind::Condition;
    std::unique_ptr<std::function<bool()>> owned(u.condition);
    if (owned) wait.condition = std::move(*owned);
    return sequence_detail::WaitAwaiter{};
}

inline sequence_detail::WaitAwaiter Sequence::promise_type::await_transform(Sequence child) {
    wait = {};
    wait.kind = SequenceWait::Kind::Condition;
    if (scheduler && child.valid()) {
        auto done = scheduler->startChild(Handle::from_promise(*this), std::move(child));
        wait.condition = [done] { return *done; };
    } else {
        wait.condition = [] { return true; };
    }
    return sequence_detail::WaitAwaiter{};
}

}  // namespace engine
