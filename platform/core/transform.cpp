/*
 * Computes world values by walking up the parent chain on each call, and turns world-space setters
 * into local ones through the parent's inverse. Nothing is cached, so a read reflects an
 * ancestor's latest change and costs more the deeper the object sits. The pose setters end in the
 * local ones, which raise the version and tell this transform's own watcher. setParent moves the
 * owning pointer between child lists, or through the engine for top-level objects.
 */
#include "platform/core/transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) return p->localToWorldMatrix() * local;
    return local;
}

Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * localRotation_;
    return localRotation_;
}

// Combines the scales along the chain and leaves rotations out, so below a rotated object with
// uneven scale it only approximates the matrix.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = scaleVec(s, p->localScale_);
    return s;
}

void Transform::setPosition(const Vec3& p) {
    if (Transform* par = parent()) setLocalPosition(par->inverseTransformPoint(p));
    else setLocalPosition(p);
}

void Transform::setRotation(const Quat& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    if (Transform* par = parent()) setLocalRotation(par->rotation().inverse() * r);
    else setLocalRotation(r);
}

void Transform::rotate(const Vec3& eulerDeg, Space relativeTo) {
    Quat q = Quat::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) setLocalRotation(localRotation_ * Quat::angleAxis(degrees, axis));
    else setRotation(Quat::angleAxis(degrees, axis) * rotation());
}

void Transform::moveTowards(const Vec3& target, float maxDistance) {
    setPosition(engine::moveTowards(position(), target, maxDistance));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = *owner_;
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == self.parent()) return;
    // Refuse cycles: a parent cannot become its own descendant's child.
    for (GameObject* p = np; p; p = p->parent())
        if (p == &self) return;
    // The world pose must be read before detach, as it depends on the old parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Engine& engine = self.engine();
    bool wasActive = self.activeInHierarchy();
    std::unique_ptr<GameObject> owned = engine.detach(self);
    if (np) {
        self.parent_ = np;
        self.persistent_ = false;
        np->children_.push_back(std::move(owned));
    } else {
        engine.attachRoot(std::move(owned));
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = np ? np->transform().lossyScale() : Vec3::one();
        // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6 instead of
        // dividing by zero.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // With worldPositionStays false no setter has run, so this is what tells the watcher of the
    // new parent.
    notifyWatcher();
    if (wasActive != self.activeInHierarchy()) engine.onActiveChanged(self, wasActive);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::child(int index) const {
    GameObject* c = owner_->child(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* c = owner_->findChild(path);
    return c ? &c->transform() : nullptr;
}

int Transform::siblingIndex() const {
    GameObject* p = owner_->parent();
    const auto& list = p ? p->children() : owner_->engine().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    GameObject* p = owner_->parent();
    if (!p) return;  // the order of top-level objects carries no meaning here
    auto& list = p->children_;
    int from = siblingIndex();
    // The index counts after removal: in A, B, C, moving A to 2 erases its slot, then inserts at
    // the end, giving B, C, A.
    index = clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(item));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return *t;
}

}  // namespace engine
