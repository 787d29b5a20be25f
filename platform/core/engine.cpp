// The engine: objects and their components, the frame loop, scene opening and copies.
//
// Sections, in file order (each opens with a "// ---- name ----" line):
//   objects               create, attach, detach, destroy, persistent objects, finding by name
//   life of components    attach and enable hooks, activation of trees, destroys, starts
//   services              subsystems in their frame order
//   the loop              game time, one frame, opening a scene
//   copies                templates, instantiate, cloning live objects with references remapped
#include "platform/core/engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/core_components.h"
#include "platform/core/scene_loader.h"

namespace engine {

// Members are built in the order the class declares them, not the order written here; time_ comes
// before scheduler_, so it already exists when the scheduler receives it.
Engine::Engine(EngineConfig config) : random_(config.seed), assets_(config.contentRoot), scenes_(*this), scheduler_(time_) {
    registerCoreComponents();
    screen_.width = config.screenWidth;
    screen_.height = config.screenHeight;
}

Engine::~Engine() {
    shuttingDown_ = true;
    for (const auto& root : roots_) {
        // Components are gathered for the whole root before the first quit hook runs, so a hook
        // that adds children or components cannot disturb the walk. Disabled components are
        // included as long as their awake() has run.
        std::vector<Component*> all;
        auto collect = [&](auto& self, GameObject& o) -> void {
            for (const auto& c : o.components_)
                if (c->awoken_ && !c->destroyed_) all.push_back(c.get());
            for (const auto& ch : o.children_) self(self, *ch);
        };
        collect(collect, *root);
        for (Component* c : all) c->onApplicationQuit();
    }
    scheduler_.clear();
    while (!roots_.empty()) destroyTree(*roots_.back());
    // The onDisable and onDestroy hooks just run may have scheduled new work, so the scheduler is
    // emptied a second time.
    scheduler_.clear();
    // Services go after the objects, because destroy hooks may still look them up through
    // service().
    services_.clear();
}

// ---- objects ----

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    // Moving the unique_ptr below hands over ownership without moving the object, so this pointer
    // stays good as the return value.
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

// With built_ false, enableTree turns back at this object, so activating it runs no hooks until
// finishBuild sets the flag and walks the tree.
GameObject* Engine::createForBuild(std::string name, GameObject* parent) {
    GameObject* o = createObject(std::move(name), parent);
    o->built_ = false;
    return o;
}

// Takes ownership and puts the object last among the roots. No hooks run here; cloneObject relies
// on that and leaves them to a later finishBuild.
void Engine::attachRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller and runs no hooks; dropping the result frees the object and its
// children. Null means the object was not in the list its parent pointer led to.
std::unique_ptr<GameObject> Engine::detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            // Ownership is taken out before the erase, which would otherwise delete the object
            // along with its slot.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            object.parent_ = nullptr;
            return owned;
        }
    return nullptr;
}

void Engine::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    // This only queues; flushDestroys does the work. The due moment is in game time: asked at 10
    // with a delay of 2.5, the object goes in the first flush at 12.5 or later, and a time scale
    // of 0 holds it back. Negative delays count as 0.
    pendingDestroy_.push_back({Handle<GameObject>(object), nullptr, time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::destroy(Component* component, float delaySeconds) {
    if (!component || component->destroyed_) return;
    // The object half stays null, which is how flushDestroys knows to take the component branch.
    pendingDestroy_.push_back({nullptr, Handle<Component>(component), time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::makePersistent(GameObject* object) {
    if (!object || object->destroyed_) return;
    // openScene checks persistent_ on roots alone, so a child is first moved to the top level;
    // otherwise it would go down with its parent.
    if (object->parent_) object->transform().setParent(nullptr, true);
    object->persistent_ = true;
}

namespace {
// Depth first, parent before children, first match wins. An inactive object hides its whole
// subtree, even children whose own flag is on.
GameObject* findActiveByName(const GameObject& o, std::string_view name) {
    if (o.destroyed() || !o.activeSelf()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (const auto& c : o.children())
        if (GameObject* f = findActiveByName(*c, name)) return f;
    return nullptr;
}

// The walk has no early exit, so a caller wanting a single match has to ignore later ones itself.
// Started from a root, checking activeSelf at each level amounts to being active in the hierarchy.
template <class Fn>
void visitActive(const GameObject& o, Fn& fn) {
    if (o.destroyed() || !o.activeSelf()) return;
    fn(const_cast<GameObject&>(o));
    for (const auto& c : o.children()) visitActive(*c, fn);
}
}  // namespace

GameObject* Engine::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // "Canvas/Panel/Ok" splits at the first slash into "Canvas", which must name an active
        // root, and "Panel/Ok", which findChild resolves below it. If that child is absent or
        // inactive, the next root of the same name is tried.
        std::string_view first = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(name.find('/') + 1);
        for (const auto& r : roots_)
            if (!r->destroyed_ && r->activeSelf_ && r->name_ == first) {
                GameObject* c = r->findChild(rest);
                if (c && c->activeInHierarchy()) return c;
            }
        return nullptr;
    }
    for (const auto& r : roots_)
        if (GameObject* f = findActiveByName(*r, name)) return f;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    auto fn = [&](GameObject& o) {
        // Later matches in the same root are ignored, which keeps the first one in walk order; the
        // loop below then skips the remaining roots.
        if (!found && o.tag() == tag) found = &o;
    };
    for (const auto& r : roots_) {
        visitActive(*r, fn);
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto fn = [&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    };
    for (const auto& r : roots_) visitActive(*r, fn);
    return out;
}

void Engine::setCameraLive(Camera& camera, bool live) {
    // Erasing first keeps a camera from being listed twice, and means that one set live again
    // moves to the back of the order.
    std::erase(liveCameras_, &camera);
    if (live) liveCameras_.push_back(&camera);
}

// ---- life of components ----

void Engine::onComponentAttached(Component& c) {
    if (!c.owner_->activeInHierarchy()) return;  // hooks wait for the object to be activated
    // Set before the call, so that if awake() toggles the component and leads back into
    // onEnabledChanged, awake() is not run again.
    c.awoken_ = true;
    c.awake();
    // Everything is checked afresh because awake() may have disabled or destroyed the component,
    // switched its object off, or already brought it live by another route.
    if (c.enabled_ && !c.destroyed_ && !c.live_ && c.owner_->activeInHierarchy()) {
        c.live_ = true;
        // updateSlot_ is the component's index in live_, so going out of use can blank that slot
        // without a search.
        c.updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(&c);
        if (!c.started_) pendingStart_.push_back(&c);
        c.onEnable();
    }
}

void Engine::onEnabledChanged(Component& c) {
    // On an inactive object only the enabled flag changes; enableTree reads it when the object is
    // activated.
    if (c.destroyed_ || !c.owner_->activeInHierarchy()) return;
    if (c.enabled_ && !c.live_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        c.live_ = true;
        c.updateSlot_ = static_cast<int>(live_.size());
        live_.push_back(&c);
        // start() runs once in a component's life, so one that has already started is not queued
        // when it is enabled again.
        if (!c.started_) pendingStart_.push_back(&c);
        // The hook comes last, when flag, slot and list agree, so a component that disables itself
        // inside onEnable takes the normal path out.
        c.onEnable();
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        // The slot is blanked rather than erased because forEachLive may be walking live_ by
        // index; erasing would shift later components and make the pass skip one. compactLive
        // closes the gap afterwards.
        live_[static_cast<size_t>(c.updateSlot_)] = nullptr;
        c.updateSlot_ = -1;
        liveHoles_ = true;
        c.onDisable();
    }
}

void Engine::onActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
    // Only a real change in the hierarchy counts: switching on a child whose parent is still
    // inactive goes from inactive to inactive and runs nothing.
    bool now = object.activeInHierarchy();
    if (now && !wasActiveInHierarchy) enableTree(object);
    else if (!now && wasActiveInHierarchy) disableTree(object);
}

void Engine::enableTree(GameObject& o) {
    if (o.destroyed_ || !o.built_) return;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy()) return;  // a hook turned it off again
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // awake() comes with the first activation even if the component is disabled; the enabled
        // flag matters just for going live and onEnable.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && !c.live_ && !c.destroyed_ && o.activeInHierarchy()) {
            c.live_ = true;
            c.updateSlot_ = static_cast<int>(live_.size());
            live_.push_back(&c);
            if (!c.started_) pendingStart_.push_back(&c);
            c.onEnable();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& ch = *o.children_[i];
        // A child switched off by its own flag keeps its subtree asleep. The parent is checked
        // again because a hook in an earlier child may have deactivated it.
        if (ch.activeSelf_ && o.activeInHierarchy()) enableTree(ch);
    }
}

void Engine::disableTree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Inactive children are walked too, but their components are not live, so onDisable
        // reaches just those that were enabled.
        if (c.live_) {
            c.live_ = false;
            live_[static_cast<size_t>(c.updateSlot_)] = nullptr;
            c.updateSlot_ = -1;
            liveHoles_ = true;
            c.onDisable();
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) disableTree(*o.children_[i]);
}

void Engine::finishBuild(GameObject& root) {
    auto mark = [](auto& self, GameObject& o) -> void {
        o.built_ = true;
        for (const auto& c : o.children_) self(self, *c);
    };
    // The whole tree is marked before the first hook, since enableTree stops at an object still
    // unbuilt. If the root is inactive, the hooks wait for its activation.
    mark(mark, root);
    if (root.activeInHierarchy()) enableTree(root);
}

// The order matters: the tree leaves the live list, is marked destroyed throughout, gets its
// onDestroy hooks, loses its scheduled work, and only then is detached and freed. Hooks can
// therefore still reach other objects in the tree.
void Engine::destroyTree(GameObject& o) {
    if (o.destroyed_) return;
    if (o.activeInHierarchy() && o.built_) disableTree(o);
    else {
        // Still make sure nothing of the tree stays in the live list.
        auto drop = [this](auto& self, GameObject& g) -> void {
            for (const auto& c : g.components_)
                if (c->live_) {
                    c->live_ = false;
                    live_[static_cast<size_t>(c->updateSlot_)] = nullptr;
                    liveHoles_ = true;
                }
            for (const auto& ch : g.children_) self(self, *ch);
        };
        drop(drop, o);
    }
    std::vector<Component*> awoken;
    auto mark = [&](auto& self, GameObject& g) -> void {
        g.destroyed_ = true;
        for (const auto& c : g.components_) {
            // onDestroy pairs with awake(): a component that was never woken, as in a scene that
            // failed to build, gets neither.
            if (c->awoken_ && !c->destroyed_) awoken.push_back(c.get());
            c->destroyed_ = true;
        }
        for (const auto& ch : g.children_) self(self, *ch);
    };
    // Marking comes before the hooks, so a hook that asks to destroy something in this tree is
    // ignored and searches no longer find its objects.
    mark(mark, o);
    for (Component* c : awoken) c->onDestroy();
    // Done after the last onDestroy, so that calls or sequences those hooks started on the tree's
    // components are dropped as well.
    for (Component* c : awoken) {
        scheduler_.cancelInvoke(*c);
        scheduler_.stopAll(*c);
    }
    // The tree leaves its parent's list or roots_ before it is freed, so no list holds a
    // half-destroyed object while destructors run.
    std::unique_ptr<GameObject> owned = detach(o);
    owned.reset();
}

void Engine::destroyNow(GameObject& object) { destroyTree(object); }

void Engine::flushDestroys() {
    // Destroy hooks may ask for more destroys; they are handled in this same pass when due.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // Entries not yet due stay queued. The tiny margin accepts a due time that rounding has
        // put just past the current time.
        if (pendingDestroy_[i].due > time_.time + 1e-9) continue;
        // Worked on as a copy, because a destroy hook may append to pendingDestroy_ and move its
        // storage.
        PendingDestroy p = pendingDestroy_[i];
        // Emptying the handles marks the entry as handled: the clean-up at the end drops it, and a
        // second visit would find nothing to destroy.
        pendingDestroy_[i].object = nullptr;
        pendingDestroy_[i].component = nullptr;
        if (GameObject* o = p.object.get()) {
            destroyTree(*o);
        } else if (Component* c = p.component.get()) {
            if (c->destroyed_) continue;
            if (c->live_) {
                c->live_ = false;
                live_[static_cast<size_t>(c->updateSlot_)] = nullptr;
                liveHoles_ = true;
                c->onDisable();
            }
            c->destroyed_ = true;
            if (c->awoken_) c->onDestroy();
            scheduler_.cancelInvoke(*c);
            scheduler_.stopAll(*c);
            // The owner is fetched now because erasing the list entry frees the component, after
            // which c must not be used.
            GameObject& owner = *c->owner_;
            auto& list = owner.components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    list.erase(it);
                    break;
                }
            owner.transform_.notifyWatcher();
        }
    }
    // An entry is dropped when both handles report missing, which covers those handled above; one
    // with a later due time and a living target stays.
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.object.missing() && p.component.missing(); });
}

void Engine::compactLive() {
    if (!liveHoles_) return;
    size_t w = 0;
    // Closes the gaps while keeping enable order: A, null, B, null, C becomes A, B, C with slots
    // 0, 1, 2. Slots change here, so this must not run while forEachLive is walking the list.
    for (size_t r = 0; r < live_.size(); ++r) {
        if (!live_[r]) continue;
        live_[w] = live_[r];
        live_[w]->updateSlot_ = static_cast<int>(w);
        ++w;
    }
    live_.resize(w);
    liveHoles_ = false;
}

void Engine::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        // start() may enable further components, which append to pendingStart_. Swapping the list
        // out keeps this loop steady, and the outer loop starts the newcomers in the same call.
        batch.swap(pendingStart_);
        for (auto& h : batch) {
            Component* c = h.get();
            // A component disabled before its start() is passed over and queued again when next
            // enabled. One queued twice by quick toggling is stopped by started_ the second time.
            if (!c || c->started_ || !c->live_ || c->destroyed_) continue;
            c->started_ = true;
            c->start();
        }
    }
}

template <class Fn>
void Engine::forEachLive(Fn&& fn) {
    // Components enabled during the pass wait for their start() and the next frame.
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        // Read from the list at each step, because an earlier call in this pass may have disabled
        // a later component and blanked its slot.
        Component* c = live_[i];
        if (c && c->started_ && !c->destroyed_) fn(*c);
    }
}

// ---- services ----

void Engine::addSubsystem(Subsystem* subsystem, int order) {
    subsystems_.push_back({subsystem, order});
    // The stable sort keeps registration order among equals: orders 10, 5, 10 run as 5, the first
    // 10, then the second 10.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const SubsystemEntry& a, const SubsystemEntry& b) { return a.order < b.order; });
}

void Engine::removeSubsystem(Subsystem* subsystem) {
    // The list holds plain pointers it does not own, so a subsystem must be taken out before it
    // goes away if frames are still to run.
    std::erase_if(subsystems_, [&](const SubsystemEntry& e) { return e.subsystem == subsystem; });
}

// ---- the loop ----

void Engine::advanceTime(float realDelta) {
    // With a maximum of 0.25, a two-second stall counts as 0.25 and a negative delta as 0. The
    // unscaled and real clocks add this clamped value too, so they fall behind the wall clock
    // after a stall.
    float unscaled = std::clamp(realDelta, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.realTime += unscaled;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.frameCount += 1;
    // The first frame seeds the average; later ones move it a fifth of the way to the new value:
    // from 0.020, a delta of 0.030 gives 0.022.
    if (time_.frameCount == 1) time_.smoothDeltaTime = time_.deltaTime;
    else time_.smoothDeltaTime += (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
}

ScreenInsets Screen::insets() const {
    // Opposite edges are each held to half the screen, so together they cannot exceed it: at
    // height 960, insets of 40 and 90 give 130, and the limit is 480. A negative size is raised to
    // 0, since clamp needs its upper bound no lower than its lower one.
    auto edge = [](float a, float b, int room) { return std::clamp(a + b, 0.0f, static_cast<float>(std::max(room, 0))); };
    ScreenInsets s;
    s.left = edge(deviceInsets.left, advertInsets.left, width / 2);
    s.right = edge(deviceInsets.right, advertInsets.right, width / 2);
    s.bottom = edge(deviceInsets.bottom, advertInsets.bottom, height / 2);
    s.top = edge(deviceInsets.top, advertInsets.top, height / 2);
    return s;
}

void Engine::setCovered(bool covered) {
    // Repeating the current state tells no one, so a coverChanged call means a real change.
    if (covered == covered_) return;
    covered_ = covered;
    for (auto& s : subsystems_) s.subsystem->coverChanged(*this, covered);
}

void Engine::frame(float realDeltaSeconds) {
    // Returning here also holds back starts, scheduled calls, pending destroys and scene switches;
    // they resume with the first uncovered frame.
    if (covered_) {
        const float real = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
        time_.realTime += real;
        for (auto& s : subsystems_) s.subsystem->coveredFrame(*this, real);
        return;
    }
    advanceTime(realDeltaSeconds);
    for (auto& s : subsystems_) s.subsystem->beginFrame(*this);

    // Components enabled late in the previous frame get start() before their first fixedUpdate.
    runStarts();
    // A zero step or a stopped time scale skips fixed steps altogether, which also keeps the
    // division by step below valid.
    if (time_.fixedDeltaTime > 0 && time_.timeScale > 0) {
        // Time short of a full step carries over: a delta of 0.05 with a step of 0.02 runs two
        // steps and leaves 0.01 for the next frame.
        fixedAccumulator_ += time_.deltaTime;
        const float frameDelta = time_.deltaTime;
        const float step = time_.fixedDeltaTime;
        // Caps the steps in one frame: a maximum delta of 0.25, scale 1 and step 0.02 give 12.5,
        // cut to 12, plus 1, so 13.
        int maxSteps = static_cast<int>(time_.maximumDeltaTime * std::max(1.0f, time_.timeScale) / step) + 1;
        while (fixedAccumulator_ + 1e-6 >= step && maxSteps-- > 0) {
            time_.inFixedStep = true;
            // Code reading deltaTime during the step sees the fixed step; the frame's own value is
            // put back after each one.
            time_.deltaTime = step;
            forEachLive([](Component& c) { c.fixedUpdate(); });
            for (auto& s : subsystems_) s.subsystem->fixedStep(*this, step);
            time_.fixedTime += step;
            fixedAccumulator_ -= step;
            time_.inFixedStep = false;
            time_.deltaTime = frameDelta;
        }
        // Once the allowance is used up, the remaining time is dropped, so a slow frame does not
        // pass a growing debt to the next.
        if (maxSteps <= 0) fixedAccumulator_ = 0;
    }
    for (auto& s : subsystems_) s.subsystem->afterFixedSteps(*this);

    // A second round for components enabled during the fixed steps, so they have started before
    // the first update() they take part in.
    runStarts();
    forEachLive([](Component& c) { c.update(); });

    scheduler_.runDueCalls();
    scheduler_.resumeSequences();

    for (auto& s : subsystems_) s.subsystem->afterUpdate(*this);
    forEachLive([](Component& c) { c.lateUpdate(); });
    for (auto& s : subsystems_) s.subsystem->afterLateUpdate(*this);

    // Destroys and the scene switch wait until the component passes are over, because both free
    // components and openScene compacts the live list.
    flushDestroys();
    scenes_.applyPending();
    for (auto& s : subsystems_) s.subsystem->endFrame(*this);
    compactLive();
}

void Engine::deliverOutput() {
    for (auto& s : subsystems_) s.subsystem->deliverOutput(*this);
}

bool Engine::openScene(const BuildEntry& entry, std::shared_ptr<const SceneDoc> doc) {
    // Build first, without hooks: a scene with errors is not opened and the open one stays.
    BuildResult built = buildDoc(*this, *doc, nullptr, false);
    if (!built.ok()) {
        for (const auto& e : built.errors) logError(e.text());
        logError("scene '", entry.name, "' not opened: ", built.errors.size(), " error(s) in ", entry.path);
        for (GameObject* r : built.roots) destroyTree(*r);
        return false;
    }
    // Old and new roots stand side by side in roots_ here. The old ones are listed first and
    // destroyed after, since destroyTree removes entries from roots_.
    std::vector<GameObject*> old;
    for (const auto& r : roots_) {
        bool isNew = std::find(built.roots.begin(), built.roots.end(), r.get()) != built.roots.end();
        if (!isNew && !r->persistent_) old.push_back(r.get());
    }
    for (GameObject* o : old) destroyTree(*o);
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.object.missing() && p.component.missing(); });
    compactLive();
    scenes_.activeName_ = entry.name;
    scenes_.activeIndex_ = entry.index;
    time_.timeSinceLevelLoad = 0;
    // Subsystems receive the new settings, and the scene name and index are already set, before
    // finishBuild runs the first awake() of the new scene.
    for (auto& s : subsystems_) s.subsystem->sceneOpened(*this, doc->settings);
    for (GameObject* r : built.roots) finishBuild(*r);
    return true;
}

// ---- copies ----

GameObject* Engine::buildTemplate(const TemplateRef& tpl, GameObject* parent) {
    if (!tpl || !tpl->doc) {
        logError("instantiate: no template given");
        return nullptr;
    }
    BuildResult built = buildDoc(*this, *tpl->doc, parent, false);
    if (!built.ok() || built.roots.size() != 1) {
        for (const auto& e : built.errors) logError(e.text());
        if (built.roots.size() != 1) logError("template '", tpl->path, "' must hold exactly one object");
        for (GameObject* r : built.roots) destroyTree(*r);
        return nullptr;
    }
    GameObject* root = built.roots.front();
    root->setName(root->name() + "(Clone)");
    return root;
}

GameObject* Engine::instantiate(const TemplateRef& tpl, GameObject* parent) {
    GameObject* root = buildTemplate(tpl, parent);
    if (root) finishBuild(*root);
    return root;
}

GameObject* Engine::instantiate(const TemplateRef& tpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
    GameObject* root = buildTemplate(tpl, parent);
    if (!root) return nullptr;
    // The pose is set before finishBuild, so awake() and onEnable() already see the final
    // position.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    finishBuild(*root);
    return root;
}

namespace {
class CopyRemap final : public RefRemap {
public:
    std::unordered_map<GameObject*, GameObject*> map_;
    GameObject* map(GameObject* original) const override {
        auto it = map_.find(original);
        // A reference to something outside the copied tree is not in the map and stays as it is: a
        // copied turret points at its own barrel but at the same target as the original.
        return it == map_.end() ? original : it->second;
    }
};

// Copies shape and settings, and records which new component matches which old one. Field values
// wait, because a field may refer to an object later in the walk that has no entry in the map yet.
GameObject* cloneTree(Engine& engine, const GameObject& src, GameObject* parent, CopyRemap& remap,
                      std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject* copy = engine.createObject(src.name(), parent);
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->setActive(src.activeSelf());
    copy->transform().setLocalPosition(src.transform().localPosition());
    copy->transform().setLocalRotation(src.transform().localRotation());
    copy->transform().setLocalScale(src.transform().localScale());
    remap.map_[const_cast<GameObject*>(&src)] = copy;
    for (const auto& c : src.components()) {
        if (c->destroyed()) continue;
        Component* nc = copy->addComponent(c->classInfo());
        nc->setEnabled(c->enabled());
        pairs.emplace_back(nc, c.get());
    }
    for (const auto& ch : src.children())
        if (!ch->destroyed()) cloneTree(engine, *ch, copy, remap, pairs);
    return copy;
}
}  // namespace

GameObject* Engine::cloneObject(const GameObject& original, GameObject* parent) {
    // The copy is assembled under an inactive holder, so that no hook runs before every field
    // is copied and every inner reference points into the copy.
    GameObject* holder = createObject("(copying)");
    holder->setActive(false);
    CopyRemap remap;
    std::vector<std::pair<Component*, const Component*>> pairs;
    GameObject* copy = cloneTree(*this, original, holder, remap, pairs);
    for (auto& [dst, src] : pairs)
        for (const FieldInfo& f : src->classInfo().fields) f.copy(*dst, *src);
    // Remapping has to follow the copying, which would otherwise overwrite the new reference with
    // the original one.
    for (auto& [dst, src] : pairs)
        for (const FieldInfo& f : src->classInfo().fields) f.remap(*dst, remap);
    // The copy moves from the holder to its real place by ownership alone, with no hooks. It must
    // be out before the holder is destroyed, or it would go too.
    std::unique_ptr<GameObject> owned = detach(*copy);
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        attachRoot(std::move(owned));
    }
    destroyTree(*holder);
    copy->setName(copy->name() + "(Clone)");
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    GameObject* copy = cloneObject(original, parent);
    // The copy was linked in silently, so this is where its awake() and onEnable() run, provided
    // it is active in its new place.
    finishBuild(*copy);
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
    GameObject* copy = cloneObject(original, parent);
    // Placed after attaching to the parent but before the hooks run, so the pose holds under that
    // parent and is final when awake() reads it.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    finishBuild(*copy);
    return copy;
}

}  // namespace engine
