/*
 * Carries one layer of a soap bar from set-up to clearing. Waking finds the soap and knife and
 * adds the layer's pieces to the soap's total, starting gives the listed pieces bodies, and each
 * update then compares the number of children left with a threshold. Clearing hides the leftovers,
 * advances the soap's layer count and moves the knife; the layer that completes the set starts the
 * soap's end sequence.
 */
#include "games/soap/soap_layer.h"

#include "games/soap/knife_control.h"
#include "games/soap/soap.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace games::soap {

void SoapLayer::bind(engine::ClassBinder<SoapLayer>& b) {
    b.field("soapObj", &SoapLayer::soapObj).doc("the layer's pieces, which get bodies on the first frame");
    b.field("lastLayer", &SoapLayer::lastLayer).doc("a flag the scenes carry (nothing reads it)");
    b.field("clear", &SoapLayer::clear).doc("the layer has been cleared");
    b.field("soap", &SoapLayer::soap).doc("the nearest soap among the ancestors");
    b.field("knife", &SoapLayer::knife).doc("the active object named \"Knife\"");
    b.op("AddingRigidBody", &SoapLayer::AddingRigidBody)
        .doc("gives every listed piece a kinematic, interpolated body with speculative contacts");
    b.op("DeactivateChildrens", &SoapLayer::DeactivateChildrens).doc("hides every piece still left in the layer");
    b.op("ResetingKnifePosition", &SoapLayer::ResetingKnifePosition)
        .doc("puts the knife back over its home column, one layer lower");
}

void SoapLayer::awake() {
    soap = gameObject().getComponentInParent<Soap>();
    knife = engine().find("Knife");
    if (Soap* s = soap.get()) s->totalsoapObjs += gameObject().childCount();
    else engine::logWarning("SoapLayer '", gameObject().path(), "' has no Soap among its ancestors");
}

void SoapLayer::start() {
    AddingRigidBody();
    clear = false;
}

void SoapLayer::update() {
    // Hidden leftovers remain children, so the count stays at or below the threshold. Without this
    // flag the layer would clear again on each update, raising the soap's layer count and moving
    // the knife every time.
    if (clear) return;
    if (gameObject().childCount() <= kClearedAtPieces) clearLayer();
}

void SoapLayer::clearLayer() {
    DeactivateChildrens();
    // Set before the check below, which reads this layer's own flag too when the soap lists it.
    clear = true;
    Soap* s = soap.get();
    if (s) s->currentLayerCount += 1;
    ResetingKnifePosition();
    // The all-clear flag also guards the sequence, so that it starts once whatever the layers do.
    if (s && !s->allLayersClear && CheckingForAllLayersClearance()) {
        s->allLayersClear = true;
        s->startSequence("LevelCompleted");
    }
}

void SoapLayer::AddingRigidBody() {
    for (const auto& piece : soapObj) {
        engine::GameObject* object = piece.get();
        if (!object) continue;
        // A piece that already carries a body (set in its template) is configured, not doubled.
        auto* body = object->getComponent<engine::Rigidbody>();
        if (!body) body = object->addComponent<engine::Rigidbody>();
        body->setKinematic(true);
        body->interpolation = engine::RigidbodyInterpolation::Interpolate;
        body->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousSpeculative;
    }
}

void SoapLayer::DeactivateChildrens() {
    for (const auto& child : gameObject().children()) child->setActive(false);
}

void SoapLayer::ResetingKnifePosition() {
    engine::GameObject* knifeObject = knife.get();
    if (!knifeObject) return;
    KnifeControl* control = knifeObject->getComponent<KnifeControl>();
    // A control on the knife object itself wins; otherwise one found elsewhere supplies the home
    // column.
    if (!control) control = engine().findObjectOfType<KnifeControl>();
    if (!control) return;
    const float height = knifeObject->transform().localPosition().y - kKnifeDropPerLayer;
    knifeObject->transform().setPosition({control->resetPos.x, height, control->resetPos.z});
}

bool SoapLayer::CheckingForAllLayersClearance() const {
    const Soap* s = soap.get();
    if (!s) return false;
    // Entries that no longer resolve are skipped, so an empty list counts as cleared. With three
    // live layers and two cleared, the third still gives false.
    for (const auto& layer : s->layers)
        if (const SoapLayer* l = layer.get(); l && !l->clear) return false;
    return true;
}

}  // namespace games::soap
