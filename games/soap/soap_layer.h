#pragma once
// One layer of a soap bar. Its pieces are its child objects; it counts them into the soap's
// total, gives the listed ones kinematic bodies, and once 33 or fewer are left it hides the rest,
// sends the knife home one layer lower and, if it was the last layer, ends the level.

#include <vector>

#include "platform/core/engine.h"

namespace games::soap {

class Soap;

class SoapLayer : public engine::Component {
public:
    // A layer with this many pieces left (or fewer) counts as cleared.
    static constexpr int kClearedAtPieces = 33;
    // How far the knife drops for each cleared layer: one layer's height.
    static constexpr float kKnifeDropPerLayer = 0.125f;

    std::vector<engine::Handle<engine::GameObject>> soapObj;  // pieces that get bodies on the first frame
    bool lastLayer = false;                                   // scene data only
    bool clear = false;
    engine::Handle<Soap> soap;                 // nearest soap among the ancestors
    engine::Handle<engine::GameObject> knife;  // the active object named "Knife"

    static void bind(engine::ClassBinder<SoapLayer>& b);

    void awake() override;
    void start() override;
    void update() override;

    // Kinematic, interpolated bodies with speculative contacts for every listed piece.
    void AddingRigidBody();
    // Hides every piece still left in the layer.
    void DeactivateChildrens();
    // Puts the knife back over its home column, one layer lower.
    void ResetingKnifePosition();
    // True when every layer of the soap is clear (also for a soap without layers).
    bool CheckingForAllLayersClearance() const;

private:
    void clearLayer();
};

}  // namespace games::soap
