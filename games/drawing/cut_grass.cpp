/*
 * Logs the name of each object that enters the trigger before testing its tag, so untagged
 * contacts appear in the log too.
 */
#include "games/drawing/cut_grass.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace games::drawing {

void CutGrass::bind(engine::ClassBinder<CutGrass>&) {}

void CutGrass::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    engine::logInfo("other is ", touched.name());
    if (touched.compareTag(kGrassTag)) touched.setActive(false);
}

}  // namespace games::drawing
