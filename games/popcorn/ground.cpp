/*
 * Turns a popcorn piece entering the trigger volume into a fall reported to IngameUi, then frees
 * the piece's body and takes its tag away.
 */
#include "games/popcorn/ground.h"

#include "games/popcorn/ingame_ui.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace games::popcorn {

void ground::bind(engine::ClassBinder<ground>& b) {
    b.field("i", &ground::i).doc("a counter the scenes carry (nothing reads it)");
}

void ground::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& piece = other.gameObject();
    if (!piece.compareTag("PopCorn")) return;
    if (IngameUi* ui = IngameUi::instance.get()) {
        // Raised before the call, so fallpopcorn receives a count that includes this piece.
        ui->Popcornfallcount += 1;
        ui->fallpopcorn(ui->Popcornfallcount);
    }
    if (engine::Rigidbody* body = other.attachedRigidbody()) body->constraints = engine::RigidbodyConstraints::None;
    piece.setTag("Untagged");
}

}  // namespace games::popcorn
