/*
 * Implements a scene object's lifetime, active state, hierarchy lookups and component attachment.
 * The object owns its children and components, while the raw parent link is followed upwards for
 * paths and inherited state. Its anchor tells handles when it is gone. Engine hooks for activation
 * and attachment wait until `built_` is set, but the transform's watcher is notified regardless.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this), anchor_(new Anchor) {
    // The anchor starts with one reference, the object's own, which the destructor gives back.
    anchor_->target = this;
}

GameObject::~GameObject() {
    // Children and components go first so that their handles read as missing before ours.
    children_.clear();
    components_.clear();
    // Clear the target before releasing: remaining handles keep the block alive and must find null
    // in it.
    anchor_->target = nullptr;
    anchor_->release();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("layer ", layer, " of '", name_, "' is outside 0 to 31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_.notifyWatcher();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Compare the effective state before and after: toggling an object under an inactive parent
    // changes nothing visible, so no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (built_ && was != activeInHierarchy()) engine_->onActiveChanged(*this, was);
}

bool GameObject::persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// An empty path returns this object. Among siblings of the same name the first one not destroyed
// is taken, without backtracking if the rest of the path fails below it.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

int GameObject::componentIndex(const Component* c) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

Component* GameObject::addComponent(const ClassInfo& info) { return attach(info.create(), info); }

Component* GameObject::attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    Component* c = component.get();
    // Owner, class info and anchor must be in place before the hook below can see the component.
    c->owner_ = this;
    c->classInfo_ = &info;
    c->anchor_ = new Anchor;
    c->anchor_->target = c;
    components_.push_back(std::move(component));
    transform_.notifyWatcher();
    if (built_) engine_->onComponentAttached(*c);
    return c;
}

}  // namespace engine
