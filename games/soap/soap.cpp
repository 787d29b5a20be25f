/*
 * Holds the level's soap together at run time: it publishes itself through a static handle,
 * gathers its layers, gives the material a random texture and plays the ending. The ending reaches
 * the manager, main object and UI through their own static handles, and skips whichever is absent.
 */
#include "games/soap/soap.h"

#include "games/soap/game_manager.h"
#include "games/soap/game_ui.h"
#include "games/soap/main_object.h"
#include "games/soap/soap_layer.h"

namespace games::soap {

engine::Handle<Soap> Soap::instance;

void Soap::bind(engine::ClassBinder<Soap>& b) {
    b.field("layers", &Soap::layers)
        .doc("every layer on this object and its active descendants, in hierarchy order; filled on the first frame");
    b.field("activeLayer", &Soap::activeLayer).doc("a layer the scenes carry (nothing reads it)");
    b.field("currentLayerCount", &Soap::currentLayerCount).doc("layers cleared so far");
    b.field("totalsoapObjs", &Soap::totalsoapObjs).doc("pieces of all layers, counted as each layer is created");
    b.field("allLayersClear", &Soap::allLayersClear).doc("every layer has been cleared");
    b.field("thisSoapMat", &Soap::thisSoapMat).doc("the soap's material; may be empty");
    b.field("thisTextures", &Soap::thisTextures).doc("candidate surface textures, one drawn at random");
    b.sequence("LevelCompleted", &Soap::LevelCompleted)
        .doc(
            "end effects on, the final turn and rise, and after 1.5 s the level-complete panel; the layer that clears last "
            "starts it");
}

void Soap::awake() { instance = this; }

void Soap::start() {
    // The list is also a bound field, so entries already there are dropped rather than doubled.
    layers.clear();
    for (SoapLayer* layer : gameObject().getComponentsInChildren<SoapLayer>()) layers.emplace_back(layer);

    if (thisSoapMat && !thisTextures.empty()) {
        // The pick indexes the vector directly, so this relies on the upper bound being left out:
        // three textures give 0 to 2.
        const int pick = engine().random().range(0, static_cast<int>(thisTextures.size()));
        thisSoapMat->setTexture("_MainTex", thisTextures[static_cast<size_t>(pick)]);
    }
}

engine::Sequence Soap::LevelCompleted() {
    if (GameManagersoapcutting* manager = GameManagersoapcutting::instance.get())
        if (engine::GameObject* effects = manager->endEffects.get()) effects->setActive(true);
    if (MainObjectsoapcutting* mainObject = MainObjectsoapcutting::instance.get()) mainObject->LastAnimation();
    co_await engine::Seconds(1.5f);
    // Looked up only after the wait, so no raw UI pointer is held across the suspension.
    if (GameUIsoapcutting* ui = GameUIsoapcutting::instance.get()) ui->LevelCompleted();
}

}  // namespace games::soap
