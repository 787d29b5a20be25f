#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with the world-space
// views the games use. World values are computed from the parent chain when asked.

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform;

// Hears of every change to a transform it watches: its local values, its parent, its object's
// layer or list of components. One watcher per transform (the physics world, for the objects its
// bodies and colliders hang from).
class TransformWatcher {
public:
    virtual void transformChanged(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quat& r) {
        localRotation_ = r.normalized();
        changed();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        changed();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }

    // World values.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& r);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
    void setPositionAndRotation(const Vec3& p, const Quat& r) {
        setPosition(p);
        setRotation(r);
    }

    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    // Turns by Euler angles (degrees) about the object's own axes or the world's.
    void rotate(const Vec3& eulerDeg, Space relativeTo = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    // Moves the world position towards `target` by at most `maxDistance`.
    void moveTowards(const Vec3& target, float maxDistance);

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vec3 transformPoint(const Vec3& p) const { return localToWorldMatrix().transformPoint(p); }
    Vec3 inverseTransformPoint(const Vec3& p) const { return worldToLocalMatrix().transformPoint(p); }
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }
    Vec3 transformVector(const Vec3& v) const { return localToWorldMatrix().transformDirection(v); }

    // Hierarchy (forwards to the owning object).
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    // Finds a descendant by a name path such as "Arm/Hand" (active or not).
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform& root();

    // Grows by one on every local change; lets the physics tell a teleport from its own moves.
    unsigned version() const { return version_; }

    TransformWatcher* watcher() const { return watcher_; }
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    void notifyWatcher() {
        if (watcher_) watcher_->transformChanged(*this);
    }

private:
    void changed() {
        ++version_;
        notifyWatcher();
    }
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    unsigned version_ = 0;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
