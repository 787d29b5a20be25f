#pragma once
// The base of every behaviour attached to a scene object.
//
// The engine calls the hooks below at fixed moments of the frame (see engine.h for the order).
// Hooks are public so that engine subsystems (physics, pointer) can deliver events; game code
// never calls them directly.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
struct ClassInfo;
class Collider;    // defined by the physics layer
struct Collision;  // defined by the physics layer

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const ClassInfo& classInfo() const { return *classInfo_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const;
    template <class S>
    S* service() const;

    // Delayed calls of an operation by name (game time; time scale 0 holds them).
    void invoke(const std::string& operation, float delaySeconds);
    void invokeRepeating(const std::string& operation, float delaySeconds, float repeatSeconds);
    void cancelInvoke(const std::string& operation);
    void cancelInvoke();
    bool isInvoking(const std::string& operation) const;

    // Sequences run by this component; they stop when its object is destroyed or deactivated.
    SequenceId startSequence(Sequence sequence);
    SequenceId startSequence(const std::string& name);
    void stopSequence(SequenceId id);
    void stopSequence(const std::string& name);

    // --- hooks, in the order of one object's life ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onPointerDrag() {}
    virtual void onApplicationQuit() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    Anchor* anchor() const { return anchor_; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    Anchor* anchor_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // onEnable ran and onDisable has not
    bool destroyed_ = false;  // destroy requested or done
    int updateSlot_ = -1;     // index in the engine's list of live components
};

}  // namespace engine
