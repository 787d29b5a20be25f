#include "games/soap/knife.h"

#include "games/soap/knife_control.h"
#include "games/soap/knife_edges.h"

namespace games::soap {

engine::Handle<Knife> Knife::instance;

void Knife::bind(engine::ClassBinder<Knife>& b) {
    b.field("knifeControl", &Knife::knifeControl).doc("the knife's steering, on the same object");
    b.field("knifeColliders", &Knife::knifeColliders).doc("the knife's edge colliders, on a descendant");
}

void Knife::awake() {
    instance = this;
    knifeControl = getComponent<KnifeControl>();
    // The edges may sit on an inactive child while the scene is set up, so look there too.
    knifeColliders = gameObject().getComponentInChildren<Knife_Colliders>(true);
}

}  // namespace games::soap
