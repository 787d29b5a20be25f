/*
 * Reacts to contacts between the knife's edges and soap pieces. Entering the sharp trigger frees a
 * piece's body and throws it up; hitting the blunt collider pushes the piece along the edge's
 * backward direction. Other objects, and pieces without a rigidbody, are passed over by both.
 */
#include "games/soap/knife_edges.h"

#include "games/soap/audio_manager.h"
#include "platform/physics/rigidbody.h"

namespace games::soap {

namespace {
// Ground spells out the same tag for itself, so the two must change together, or shaved pieces
// would fall without being counted.
constexpr const char* kPieceTag = "block";
}

engine::Handle<Knife_Colliders> Knife_Colliders::instance;
engine::Handle<Knife_Sharpe> Knife_Sharpe::instance;
engine::Handle<Knife_Blunt> Knife_Blunt::instance;

void Knife_Colliders::bind(engine::ClassBinder<Knife_Colliders>& b) {
    b.field("sharpEdge", &Knife_Colliders::sharpEdge).doc("the trigger collider of the sharp edge (Knife_Sharpe)");
    b.field("dummy", &Knife_Colliders::dummy).doc("a collider the scenes carry (nothing reads it)");
    b.field("bluntEdge", &Knife_Colliders::bluntEdge).doc("the solid collider of the blunt edge (Knife_Blunt)");
}

void Knife_Colliders::awake() { instance = this; }

void Knife_Sharpe::bind(engine::ClassBinder<Knife_Sharpe>&) {}

void Knife_Sharpe::awake() { instance = this; }

void Knife_Sharpe::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kPieceTag)) return;
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    // A kinematic body ignores forces, so it has to be released before the impulse is added.
    body->setKinematic(false);
    body->interpolation = engine::RigidbodyInterpolation::Interpolate;
    body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
    body->addForce(kShaveImpulse, engine::ForceMode::Impulse);
    if (AudioManagersoapcutting* audio = AudioManagersoapcutting::instance.get()) audio->Hit();
}

void Knife_Blunt::bind(engine::ClassBinder<Knife_Blunt>&) {}

void Knife_Blunt::awake() { instance = this; }

void Knife_Blunt::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || !other->compareTag(kPieceTag)) return;
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    // The direction follows the edge's own rotation, not the point of contact. A piece that is
    // still kinematic isn't moved.
    body->addForce(-transform().forward() * kKnockImpulse, engine::ForceMode::Impulse);
}

}  // namespace games::soap
