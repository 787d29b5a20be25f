#pragma once
// The engine: owns every scene object, runs the frame loop, keeps time, the random generator,
// the assets, the open scene and the services the layers above register.
//
// One frame (Engine::frame):
//   1. subsystems' beginFrame (input snapshot: pressed/held/released edges)
//   2. fixed steps for the time elapsed: components' fixedUpdate, then subsystems' fixedStep
//      (world step, contact events)
//   3. subsystems' afterFixedSteps (pointer events on colliders)
//   4. start() of components enabled since the last frame, then update()
//   5. delayed calls that are due, then waiting sequences
//   6. subsystems' afterUpdate (tweens, animators, particles), then lateUpdate(), then
//      subsystems' afterLateUpdate (trails, audio)
//   7. pending destroys, then a pending scene switch; subsystems' endFrame
// Drawing is the desktop player's business, after frame() returns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scenes.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace engine {

class Camera;
class Engine;

// A part of the engine layer that takes part in the frame loop (physics, input, tweens, audio,
// downloads...). Registered with an order; lower orders run first at every stage.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame(Engine&) {}
    virtual void fixedStep(Engine&, float /*dt*/) {}
    virtual void afterFixedSteps(Engine&) {}
    virtual void afterUpdate(Engine&) {}
    virtual void afterLateUpdate(Engine&) {}
    virtual void endFrame(Engine&) {}
    // A scene has just been opened; `settings` is its "settings { ... }" block.
    virtual void sceneOpened(Engine&, const std::vector<FieldAssign>& /*settings*/) {}
    // While another screen covers the game (a full-screen advert), frames run only this hook,
    // with the real time that passed; the game's time, components and rules stand still.
    virtual void coveredFrame(Engine&, float /*realDelta*/) {}
    // The game has just been covered or uncovered (sound pauses, held input is let go).
    virtual void coverChanged(Engine&, bool /*covered*/) {}
    // After the frame, when the player hands what the frame asked of the devices (a vibration)
    // to them: device calls are slow and have no place among the frame's logic.
    virtual void deliverOutput(Engine&) {}
};

struct EngineConfig {
    std::string contentRoot = "content";
    int screenWidth = 540;
    int screenHeight = 960;
    std::uint64_t seed = 1;
};

// Pixels at the screen's edges that the game must keep clear: the device's own (a notch, a
// home indicator) and what adverts reserve (a showing banner at the bottom).
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160;
    ScreenInsets deviceInsets;
    ScreenInsets advertInsets;

    // Both kinds added, each edge no more than the screen leaves.
    ScreenInsets insets() const;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Runs onApplicationQuit, then destroys every object (onDisable, onDestroy).
    ~Engine();

    // ---- objects ----
    // A new, active object with no components, at the top of the open scene (or under `parent`).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (or after `delaySeconds` of game time); children go too.
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component, float delaySeconds = 0);
    // Keeps a top-level object (and its children) across scene changes.
    void makePersistent(GameObject* object);

    // Active objects only. `name` may be a path "Canvas/Panel".
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Cameras enabled on active objects, in the order they became so. Camera::main asks this
    // list every frame instead of walking the whole scene for its tag.
    const std::vector<Camera*>& liveCameras() const { return liveCameras_; }
    void setCameraLive(Camera& camera, bool live);

    // ---- copies ----
    // A copy of a template at its own pose, or at a world pose; optionally under a parent.
    // Null (with an error logged) when the template cannot be built.
    GameObject* instantiate(const TemplateRef& tpl, GameObject* parent = nullptr);
    GameObject* instantiate(const TemplateRef& tpl, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);
    // A deep copy of a live object: children, components and field values; references into the
    // copied tree point at the copy.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);

    // ---- parts of the engine ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Assets& assets() { return assets_; }
    Scenes& scenes() { return scenes_; }
    const Scenes& scenes() const { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Services: one object per type, owned by the engine, found by type.
    template <class S>
    S& addService(std::unique_ptr<S> service);
    template <class S>
    S* service() const;
    void addSubsystem(Subsystem* subsystem, int order);
    void removeSubsystem(Subsystem* subsystem);
    struct SubsystemEntry {
        Subsystem* subsystem;
        int order;
    };
    // In the order they run at every stage of the frame (the tools' reference lists them).
    const std::vector<SubsystemEntry>& subsystems() const { return subsystems_; }

    // ---- the loop ----
    // Runs one frame that took `realDeltaSeconds` (headless runs pass a fixed value).
    void frame(float realDeltaSeconds);
    // Hands the last frame's device output over (Subsystem::deliverOutput); players call it
    // once after each frame.
    void deliverOutput();
    void requestQuit() { quitRequested_ = true; }
    // Another screen over the game (a full-screen advert): from the next frame on, frames run
    // only the subsystems' coveredFrame, and game time stands still until it is uncovered.
    void setCovered(bool covered);
    bool covered() const { return covered_; }
    bool quitRequested() const { return quitRequested_; }

    // ---- used by the engine's own parts ----
    void onComponentAttached(Component& c);
    void onActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void onEnabledChanged(Component& c);
    // Gives hooks to a tree the loader has finished filling in.
    void finishBuild(GameObject& root);
    void attachRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void destroyNow(GameObject& object);  // for the loader's clean-up of a failed build only
    // An object whose hooks wait for finishBuild (the scene loader fills it in first).
    GameObject* createForBuild(std::string name, GameObject* parent);
    bool openScene(const BuildEntry& entry, std::shared_ptr<const SceneDoc> doc);

private:
    template <class Fn>
    void forEachLive(Fn&& fn);
    void runStarts();
    void enableTree(GameObject& object);
    void disableTree(GameObject& object);
    void flushDestroys();
    void compactLive();
    void destroyTree(GameObject& object);
    void advanceTime(float realDelta);
    GameObject* buildTemplate(const TemplateRef& tpl, GameObject* parent);
    GameObject* cloneObject(const GameObject& original, GameObject* parent);

    Time time_;
    Random random_;
    Assets assets_;
    Scenes scenes_;
    Scheduler scheduler_;
    Screen screen_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> live_;  // enabled components of active objects, in enable order
    std::vector<Camera*> liveCameras_;
    bool liveHoles_ = false;
    std::vector<Handle<Component>> pendingStart_;
    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<ServiceEntry> services_;
    std::vector<SubsystemEntry> subsystems_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    bool covered_ = false;
};

// ---- templates ----

template <class S>
S& Engine::addService(std::unique_ptr<S> service) {
    S& ref = *service;
    std::shared_ptr<S> shared(std::move(service));
    for (auto& e : services_)
        if (e.type == typeid(S)) {
            e.object = shared;
            return ref;
        }
    services_.push_back({typeid(S), shared});
    return ref;
}

template <class S>
S* Engine::service() const {
    for (const auto& e : services_)
        if (e.type == typeid(S)) return static_cast<S*>(e.object.get());
    return nullptr;
}

template <class S>
S* Component::service() const {
    return engine().service<S>();
}

namespace engine_detail {
template <class T, class Fn>
void visitTree(const GameObject& o, bool includeInactive, Fn& fn) {
    if (o.destroyed()) return;
    if (!includeInactive && !o.activeSelf()) return;
    for (const auto& c : o.components())
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) fn(t);
    for (const auto& ch : o.children()) visitTree<T>(*ch, includeInactive, fn);
}
}  // namespace engine_detail

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    auto fn = [&](T* t) {
        if (!found) found = t;
    };
    for (const auto& r : roots_) {
        engine_detail::visitTree<T>(*r, includeInactive, fn);
        if (found) break;
    }
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    auto fn = [&](T* t) { out.push_back(t); };
    for (const auto& r : roots_) engine_detail::visitTree<T>(*r, includeInactive, fn);
    return out;
}

}  // namespace engine
