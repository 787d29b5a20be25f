#pragma once
// A small soap level for the component tests: a soap of two layers (35 and 36 pieces, 71 in
// all) on a stand, the knife with its two edges, the ground, the end effects and the panels.
// The pieces have no colliders, so that only the tests remove them; the ground is a trigger
// volume when asked for.

#include <string>

#include "tests/games/soap/panel_scene.h"

namespace soap_test {

inline std::string soapScene(int topPieces = 35, int bottomPieces = 36, bool groundVolume = false) {
    return std::string(kPanelScene) + R"(
object "Effects" { active = false }
object "Managers" {
    GameManagersoapcutting { mainObject = @Stand  endEffects = @Effects }
}
object "Stand" {
    MainObjectsoapcutting { obj = @Stand }
    object "Soap" {
        Soap { }
        object "Top" {
            position = (0, 0.1875, 0)
            SoapLayer { soapObj = [@Stand/Soap/Top/P0, @Stand/Soap/Top/P1] }
            repeat i in 0..)" +
           std::to_string(topPieces) + R"( { object "P${i}" { tag = "block"  position = (i * 0.1, 0, 0) } }
        }
        object "Bottom" {
            position = (0, 0.0625, 0)
            SoapLayer { }
            repeat i in 0..)" +
           std::to_string(bottomPieces) + R"( { object "P${i}" { tag = "block"  position = (i * 0.1, 0, 0) } }
        }
    }
}
object "Knife" {
    position = (0.5, 0.2, 1.5)
    rotation = (110, 15, 0)
    Knife { }
    KnifeControl { }
    object "Edges" {
        Knife_Colliders { sharpEdge = @Knife/Edges/Sharp  bluntEdge = @Knife/Edges/Blunt  dummy = @Knife/Edges/Blunt }
        object "Sharp" { active = false }
        object "Blunt" { }
    }
}
object "Ground" {
    position = (0, -5, 0)
    Ground { }
)" + std::string(groundVolume ? "    BoxCollider { isTrigger = true  size = (20, 2, 20) }\n" : "") +
           "}\n";
}

}  // namespace soap_test
