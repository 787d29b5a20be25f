#include "games/soap/soap.h"

#include "games/soap/game_manager.h"
#include "games/soap/game_ui.h"
#include "games/soap/main_object.h"
#include "games/soap/soap_layer.h"

namespace games::soap {

engine::Handle<Soap> Soap::instance;

void Soap::bind(engine::ClassBinder<Soap>& b) {
    b.field("layers", &Soap::layers);
    b.field("activeLayer", &Soap::activeLayer);
    b.field("currentLayerCount", &Soap::currentLayerCount);
    b.field("totalsoapObjs", &Soap::totalsoapObjs);
    b.field("allLayersClear", &Soap::allLayersClear);
    b.field("thisSoapMat", &Soap::thisSoapMat);
    b.field("thisTextures", &Soap::thisTextures);
    b.sequence("LevelCompleted", &Soap::LevelCompleted);
}

void Soap::awake() { instance = this; }

void Soap::start() {
    layers.clear();
    for (SoapLayer* layer : gameObject().getComponentsInChildren<SoapLayer>()) layers.emplace_back(layer);

    if (thisSoapMat && !thisTextures.empty()) {
        const int pick = engine().random().range(0, static_cast<int>(thisTextures.size()));
        thisSoapMat->setTexture("_MainTex", thisTextures[static_cast<size_t>(pick)]);
    }
}

engine::Sequence Soap::LevelCompleted() {
    if (GameManagersoapcutting* manager = GameManagersoapcutting::instance.get())
        if (engine::GameObject* effects = manager->endEffects.get()) effects->setActive(true);
    if (MainObjectsoapcutting* mainObject = MainObjectsoapcutting::instance.get()) mainObject->LastAnimation();
    co_await engine::Seconds(1.5f);
    if (GameUIsoapcutting* ui = GameUIsoapcutting::instance.get()) ui->LevelCompleted();
}

}  // namespace games::soap
