#pragma once
// The soap bar of a level: the list of its layers, the running totals the layers keep (pieces,
// cleared layers), the surface texture picked for this play, and the sequence that ends the level
// once the last layer is clear.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace games::soap {

class SoapLayer;

class Soap : public engine::Component {
public:
    // The level's soap, set when it is created.
    static engine::Handle<Soap> instance;

    // Every layer on this object and its active descendants, in hierarchy order; filled on the
    // first frame.
    std::vector<engine::Handle<SoapLayer>> layers;
    engine::Handle<SoapLayer> activeLayer;  // scene data only
    int currentLayerCount = 0;              // layers cleared so far
    int totalsoapObjs = 0;                  // pieces of all layers, counted as each layer is created
    bool allLayersClear = false;
    std::shared_ptr<engine::Material> thisSoapMat;               // may be empty
    std::vector<std::shared_ptr<engine::Texture>> thisTextures;  // candidate surface textures

    static void bind(engine::ClassBinder<Soap>& b);

    void awake() override;
    void start() override;

    // Effects on, the final turn-and-rise, then after 1.5 s the level-complete panel. Started by
    // name on this object by the layer that clears last.
    engine::Sequence LevelCompleted();
};

}  // namespace games::soap
