#pragma once
// The object the player turns, with the rope wound round it. On the first frame a marker is
// placed at the back wrap point of every rope piece; every frame the markers are kept in step
// with the rope (each lost piece bursts the front marker into a coin and a star, with a short
// vibration), the level is complete once one piece is left, and a press held longer than
// `threshold` turns the object about the world's x and y axes as the pointer moves.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/packages/rope/wrapped_rope.h"

namespace games::rope {

class GameManagerRopUnroll;

class RotateObject : public engine::Component {
public:
    static constexpr const char* kRopeName = "Rope";
    static constexpr const char* kWinPanelName = "LEVELCOMPLETE";
    static constexpr const char* kMarkerPrefix = "Cubes";

    engine::Handle<GameManagerRopUnroll> _gamemanager;              // found on the first frame; not used further
    engine::Handle<engine::GameObject> ropeParent;                  // "Rope": its children are the rope's pieces
    std::vector<engine::Vec3> cubepose;                             // world positions of the bends at start
    engine::Prefab spawner;                                         // the marker placed at each bend
    std::vector<engine::Handle<engine::GameObject>> CubeTransform;  // markers still present, in creation order
    int totalno = 0;                                                // markers still present
    bool levelcompleted = false;
    int levelno = 0;                                   // build index of the level scene
    engine::Handle<engine::GameObject> levelwinpanel;  // "LEVELCOMPLETE"
    float horizontalSpeed = 55;
    float verticalSpeed = 55;
    float timer = 0;         // how long the pointer has been held
    float threshold = 0.1f;  // seconds before a press turns the object
    bool dragging = false;
    engine::Handle<engine::WrappedRope> ropescript;  // not used further
    float h = 0;                                     // horizontal turn of this frame, degrees
    float v = 0;                                     // vertical turn of this frame, degrees
    engine::Prefab Coineffect;
    engine::Prefab StarEffect;

    static void bind(engine::ClassBinder<RotateObject>& b);
    void start() override;
    void update() override;

    // Opens the level again by its build index.
    void retrylevel();

private:
    void placeMarkers();
    // Returns the rope's piece count as last read.
    int keepMarkersInStep();
    void burstFrontMarker();
    void completeOnceFree(int pieces);
    void turn();
};

}  // namespace games::rope
