/*
 * Removes band bones a short while after they touch the ground. Each contact starts its own
 * settle() sequence, so one bone may have several waiting at once.
 */
#include "games/rubber/ground_rubber_band.h"

#include "games/rubber/rubber_band.h"
#include "platform/packages/bones/tail_animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace games::rubber {

void Ground_RubberBand::onCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && collision.collider->gameObject().compareTag(kBoneTag))
        startSequence(settle(engine::Handle<engine::Collider>(collision.collider)));
}

// Takes a handle because the bone may be destroyed during the wait, which would leave a plain
// pointer dangling.
engine::Sequence Ground_RubberBand::settle(engine::Handle<engine::Collider> bone) {
    co_await engine::Seconds(kSettleDelay);
    engine::Collider* collider = bone.get();
    if (!collider) co_return;  // gone already, perhaps removed by an earlier contact
    engine::GameObject& segment = collider->gameObject();
    if (!segment.compareTag(kBallTag)) {
        // The band is looked up on the topmost parent. Its animator is switched off before the
        // segment goes, so it does not keep driving a chain with a bone missing.
        const RubberBand* band = segment.transform().root().gameObject().getComponent<RubberBand>();
        if (band && band->tailAnimator) band->tailAnimator->setEnabled(false);
    }
    engine().destroy(&segment);
}

}  // namespace games::rubber
