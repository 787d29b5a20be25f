#pragma once
// An event without arguments that components subscribe to and leave again (the game manager's
// game-over and coin-change notifications). Each subscriber is known by a key of its own, so
// that it can leave without holding on to the function it gave.

#include <functional>
#include <utility>
#include <vector>

namespace games::pipe {

class PipeEvent {
public:
    void add(const void* subscriber, std::function<void()> handler) {
        remove(subscriber);
        handlers_.push_back({subscriber, std::move(handler)});
    }
    void remove(const void* subscriber) {
        std::erase_if(handlers_, [subscriber](const Entry& e) { return e.subscriber == subscriber; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    // A handler may subscribe or leave while the event runs; it runs the list of the moment.
    void raise() const {
        auto copy = handlers_;
        for (const auto& e : copy) e.handler();
    }

private:
    struct Entry {
        const void* subscriber;
        std::function<void()> handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace games::pipe
