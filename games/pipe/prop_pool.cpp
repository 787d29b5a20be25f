/*
 * Lends props in first-in, first-out order, so the one idle longest goes out next. A returned prop
 * waits hidden under the pool until GetProp() hands it out again, and the borrower has to place
 * and show it.
 */
#include "games/pipe/prop_pool.h"

#include "games/pipe/pipe_generator.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace games::pipe {

void PropPool::bind(engine::ClassBinder<PropPool>& b) {
    b.field("propAmount", &PropPool::propAmount)
        .doc("props made so far")
        .field("listOfProps", &PropPool::listOfProps)
        .doc("idle props");
    b.op("ReturnProp", &PropPool::ReturnProp)
        .doc("takes a prop back under the pool, kinematic and hidden, at the end of the idle list");
}

engine::GameObject* PropPool::GetProp() {
    // Handles whose prop has died are dropped on the way to the first live one.
    while (!listOfProps.empty()) {
        engine::GameObject* prop = listOfProps.front().get();
        listOfProps.erase(listOfProps.begin());
        if (prop && !prop->destroyed()) return prop;
    }
    auto* generator = PipeGenerator::Instance();
    if (!generator || !generator->Prop()) {
        engine::logError("[PropPool] no prop template to make a prop from");
        return nullptr;
    }
    propAmount += 1;
    return engine::instantiate(engine(), generator->Prop(), &gameObject());
}

// Return each loan only once: the list is not searched for duplicates, and a prop listed twice
// would be lent to two lines.
void PropPool::ReturnProp(engine::GameObject* prop) {
    if (!prop || prop->destroyed() || destroyed()) return;
    prop->transform().setParent(&transform());
    if (auto* body = prop->getComponent<engine::Rigidbody>()) body->setKinematic(true);
    prop->setActive(false);
    listOfProps.emplace_back(prop);
}

}  // namespace games::pipe
