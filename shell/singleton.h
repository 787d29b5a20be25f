#pragma once
// Base of a component that exists once and is made on first use:
//
//   class PointerOffset : public shell::Singleton<PointerOffset> { ... };
//   PointerOffset* offset = PointerOffset::Instance(engine());
//
// Instance() finds the live component of type T in the open scenes, or creates a persistent
// object "(singleton) <T's class name>" that carries one. Once any component of type T has been
// destroyed (a scene change ends every non-persistent one), Instance() returns null with a
// warning for the rest of the run, so nothing is recreated while the game shuts down. A derived
// class with its own onDestroy() calls the base's.

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace shell {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance(engine::Engine& engine);

    void onDestroy() override { applicationIsQuitting = true; }

private:
    static std::string typeName() { return engine::ClassRegistry::global().of<T>().name; }

    inline static engine::Handle<T> _instance;
    inline static bool applicationIsQuitting = false;
};

template <class T>
T* Singleton<T>::Instance(engine::Engine& engine) {
    if (applicationIsQuitting) {
        engine::logWarning("[Singleton] Instance '", typeName(),
                           "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    if (_instance) return _instance.get();
    std::vector<T*> found = engine.template findObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine::logError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
        return _instance.get();
    }
    if (!found.empty()) {
        engine::logInfo("[Singleton] Using instance already created: ", _instance->gameObject().name());
        return _instance.get();
    }
    // Built switched off, so that T's hooks run only once the instance is known: a T that asks
    // for Instance() in its awake() gets itself.
    engine::GameObject* created = engine.createObject("(singleton) " + typeName());
    created->setActive(false);
    _instance = created->template addComponent<T>();
    engine.makePersistent(created);
    engine::logInfo("[Singleton] An instance of ", typeName(), " is needed in the scene, so '", created->name(),
                    "' was created and kept across scene changes.");
    created->setActive(true);
    return _instance.get();
}

}  // namespace shell
