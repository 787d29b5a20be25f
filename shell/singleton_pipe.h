#pragma once
// Base of managers that register their one instance when created (the pipe game's managers):
//
//   class GameManagerPipe : public shell::SingletonPipe<GameManagerPipe> { ... };
//
// A second component of the same T logs an error and stays alive unregistered; destroying the
// registered one clears the registration. A derived class with its own awake() or onDestroy()
// calls the base's first.

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace shell {

template <class T>
class SingletonPipe : public engine::Component {
public:
    // The registered instance, or null.
    static T* Instance() { return instance.get(); }
    static bool IsInitialized() { return static_cast<bool>(instance); }

    void awake() override {
        if (instance) {
            engine::logError("[Singleton] Trying to instantiate a second instance of a singleton class");
            return;
        }
        instance = static_cast<T*>(this);
    }
    void onDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance = nullptr;
    }

private:
    inline static engine::Handle<T> instance;
};

}  // namespace shell
