/*
 * Passes the calls on a Rigidbody component to its Bullet body, found through world_ and
 * physicsId_ in the world's list of records. Enabling registers the body; disabling or destroying
 * the component removes it. Calls that push the body go through awakeRecord, change the Bullet
 * body and then mark it as pushed, while movePosition and moveRotation just store a target pose
 * and mark that. Edited fields are queued for a later check, except that setKinematic applies its
 * change at once. The codec at the top reads constraints from a number, a name or a list of names.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// The names accepted in data; the error for an unknown name lists them in this order.
constexpr std::pair<const char*, RigidbodyConstraints> kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Returns an empty string on success, otherwise the error text with `out` left as it was.
std::string decodeConstraint(const Value& v, RigidbodyConstraints& out) {
    if (v.kind == Value::Kind::Number) {
        // Bits outside FreezeAll are dropped.
        out = static_cast<RigidbodyConstraints>(static_cast<unsigned>(v.number) &
                                                static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
        return "";
    }
    if (v.kind != Value::Kind::Ident && v.kind != Value::Kind::String) return expectError("a constraint name", v);
    for (const auto& [name, value] : kConstraintNames)
        if (v.text == name) {
            out = value;
            return "";
        }
    std::string names;
    for (const auto& [name, value] : kConstraintNames) names += std::string(names.empty() ? "" : ", ") + name;
    return "unknown constraint '" + v.text + "' (one of: " + names + ")";
}

}  // namespace

// A missing value means no constraints, and a list combines its entries: FreezePositionX with
// FreezeRotationZ sets both. One bad entry fails the whole list and leaves `out` unchanged.
std::string FieldCodec<RigidbodyConstraints>::decode(const Value& v, RigidbodyConstraints& out, FieldLoader&) {
    if (v.kind == Value::Kind::None) {
        out = RigidbodyConstraints::None;
        return "";
    }
    if (v.kind != Value::Kind::List) return decodeConstraint(v, out);
    RigidbodyConstraints all = RigidbodyConstraints::None;
    for (size_t i = 0; i < v.items.size(); ++i) {
        RigidbodyConstraints one = RigidbodyConstraints::None;
        std::string err = decodeConstraint(v.items[i], one);
        // Items count from 0, so a bad second entry is reported as item 1.
        if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        all = all | one;
    }
    out = all;
    return "";
}

// Each unit and doc belongs to the field named just before it, so they have to move together.
void Rigidbody::bind(ClassBinder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass)
        .unit("kg")
        .doc("mass of the body")
        .field("drag", &Rigidbody::drag)
        .unit("1 / s")
        .doc("speed falls by e^-drag per second")
        .field("angularDrag", &Rigidbody::angularDrag)
        .unit("1 / s")
        .doc("spin falls by e^-angularDrag per second")
        .field("useGravity", &Rigidbody::useGravity)
        .doc("the world's gravity pulls the body")
        .field("isKinematic", &Rigidbody::isKinematic)
        .doc("moved by its transform only; pushes others without being pushed")
        .field("interpolation", &Rigidbody::interpolation)
        .doc("how the renderer places the body between physics steps")
        .field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .doc("discrete or continuous contact tests (continuous keeps fast bodies from passing through)")
        .field("constraints", &Rigidbody::constraints)
        .doc("axes of position and rotation the body may not move along")
        .field("sleepThreshold", &Rigidbody::sleepThreshold)
        .unit("metres per second")
        .doc("speed below which the body may fall asleep; -1: the scene's setting");
}

// In an engine without a physics world the component stays unregistered.
void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

// Covers a component destroyed while still registered, whose record would otherwise refer to a
// dead object.
Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

// Leaves the Bullet body alone for now; the record's params keep the old values until the queued
// check.
void Rigidbody::fieldChanged() {
    if (world_) world_->impl().queueBodyCheck(physicsId_);
}

BodyRec* Rigidbody::record() const { return world_ ? &world_->impl().bodies[static_cast<size_t>(physicsId_)] : nullptr; }

// For calls that push the body. A body resting on a pile has zero mass in Bullet, so a force would
// do nothing and an acceleration times its mass would be zero; unrest gives it its mass and flags
// back first.
BodyRec* Rigidbody::awakeRecord() {
    BodyRec* rec = record();
    if (rec && rec->resting) world_->impl().unrest(*rec);
    return rec;
}

// Every call below works on the Bullet body while the component is registered, and does nothing
// (or reads the transform) otherwise.

Vec3 Rigidbody::velocity() const {
    BodyRec* rec = record();
    return rec ? toVec(rec->body->getLinearVelocity()) : Vec3{};
}

void Rigidbody::setVelocity(const Vec3& v) {
    BodyRec* rec = awakeRecord();
    if (!rec) return;
    btRigidBody& body = *rec->body;
    // The factor scales each axis, so a frozen one takes no speed: with factor (1, 0, 1), a
    // velocity of (3, 4, 5) becomes (3, 0, 5).
    body.setLinearVelocity(toBt(v) * body.getLinearFactor());
    world_->impl().markPushed(physicsId_);
}

Vec3 Rigidbody::angularVelocity() const {
    BodyRec* rec = record();
    return rec ? toVec(rec->body->getAngularVelocity()) : Vec3{};
}

void Rigidbody::setAngularVelocity(const Vec3& radiansPerSecond) {
    BodyRec* rec = awakeRecord();
    if (!rec) return;
    btRigidBody& body = *rec->body;
    body.setAngularVelocity(toBt(radiansPerSecond) * body.getAngularFactor());
    world_->impl().markPushed(physicsId_);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    BodyRec* rec = awakeRecord();
    if (!rec) return;
    btRigidBody& body = *rec->body;
    if (rec->params.isKinematic) return;
    btVector3 f = toBt(force);
    // Force and Acceleration add up in Bullet until the step, while Impulse and VelocityChange
    // alter the velocity right away. Acceleration is multiplied by the mass so that it cancels
    // out: on a body of mass 2, a value of 10 is applied as a force of 20 and still gives 10.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * body.getMass()); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
    }
    world_->impl().markPushed(physicsId_);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    BodyRec* rec = awakeRecord();
    if (!rec) return;
    btRigidBody& body = *rec->body;
    if (rec->params.isKinematic) return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration) {
        // Torque for this angular acceleration: the world inertia tensor times it.
        const btMatrix3x3& r = body.getWorldTransform().getBasis();
        btVector3 inv = body.getInvInertiaDiagLocal();
        // Bullet stores inverse inertia, and zero there means the axis cannot be turned; it stays
        // zero here to avoid dividing by it.
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        // The inertia is diagonal just in the body's own frame, so the vector is turned into that
        // frame, scaled and turned back.
        t = r * (inertia * (r.transpose() * t));
    }
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: body.applyTorque(t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor()); break;
    }
    world_->impl().markPushed(physicsId_);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
    BodyRec* rec = awakeRecord();
    if (!rec) return;
    btRigidBody& body = *rec->body;
    if (rec->params.isKinematic) return;
    btVector3 f = toBt(force);
    // Bullet wants the point relative to the centre of mass, in world axes; the offset is what
    // adds spin to the push.
    btVector3 arm = toBt(worldPosition) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * body.getMass(), arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        // The mass cancels for the centre's speed: on mass 3, a change of 2 becomes an impulse of
        // 6, which gives 2 again. The spin still depends on the arm and the inertia.
        case ForceMode::VelocityChange: body.applyImpulse(f * body.getMass(), arm); break;
    }
    world_->impl().markPushed(physicsId_);
}

void Rigidbody::movePosition(const Vec3& p) {
    BodyRec* rec = record();
    if (!rec) return;
    // The first move starts from the current pose, so setting just the position keeps the
    // rotation. If a target is already waiting, this changes its position alone, which lets
    // movePosition and moveRotation be combined in either order.
    if (!rec->hasTarget) rec->target = world_->impl().bodyObjectPose(*rec);
    rec->target.setOrigin(toBt(p));
    rec->targetFromMove = true;
    world_->impl().markTarget(physicsId_);
}

void Rigidbody::moveRotation(const Quat& r) {
    BodyRec* rec = record();
    if (!rec) return;
    if (!rec->hasTarget) rec->target = world_->impl().bodyObjectPose(*rec);
    rec->target.setRotation(toBt(r.normalized()));
    rec->targetFromMove = true;
    world_->impl().markTarget(physicsId_);
}

// The field is set even while unregistered. The comparison is with the params last applied to the
// body, so a field changed directly beforehand does not hide the need to apply it.
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    BodyRec* rec = record();
    if (!rec || rec->params.isKinematic == kinematic) return;
    PhysicsWorld::Impl& w = world_->impl();
    w.applyBodyParams(*rec);
    // Found again by the broadphase under its new motion at the next step.
    w.markDirty(physicsId_);
    // A body that becomes dynamic again must be awake, or it would hang where it was until
    // something touched it.
    if (!kinematic) w.wake(*rec);
}

// Also true for a body resting on a pile, since holdFixed puts it into the same state. A kinematic
// body does not count as sleeping.
bool Rigidbody::isSleeping() const {
    BodyRec* rec = record();
    return rec && !rec->params.isKinematic && rec->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    BodyRec* rec = record();
    if (!rec || rec->params.isKinematic) return;
    // Cleared so that the body does not carry on with its old motion when it wakes.
    rec->body->setLinearVelocity(btVector3(0, 0, 0));
    rec->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setter ignores the change on a body whose deactivation is
    // disabled.
    rec->body->forceActivationState(ISLAND_SLEEPING);
}

// Turning this on just sets the flag, and settlePiles lets the body rest once it is still and
// supported. Turning it off wakes a body that is resting now.
void Rigidbody::setRestsOnPile(bool rests) {
    restsOnPile_ = rests;
    BodyRec* rec = record();
    if (!rests && rec && rec->resting) world_->impl().wake(*rec);
}

void Rigidbody::wakeUp() {
    if (BodyRec* rec = record()) world_->impl().wake(*rec);
}

// The pose of the object and not of the Bullet body, whose origin is the centre of mass; the two
// differ by the record's comFrame.
Vec3 Rigidbody::position() const {
    BodyRec* rec = record();
    return rec ? toVec(world_->impl().bodyObjectPose(*rec).getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    BodyRec* rec = record();
    return rec ? toQuat(world_->impl().bodyObjectPose(*rec).getRotation()) : transform().rotation();
}

// Unlike position(), this reads Bullet's origin directly. An unregistered component has no known
// centre of mass and gives the transform's position.
Vec3 Rigidbody::worldCenterOfMass() const {
    BodyRec* rec = record();
    return rec ? toVec(rec->body->getCenterOfMassPosition()) : transform().position();
}

}  // namespace engine
