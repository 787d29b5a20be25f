/*
 * Keeps a list of markers in step with the rope's child count and turns the object by pointer
 * motion. On start the scene objects are looked up, then one marker is made per rope piece and
 * counted in totalno. Each update first bursts surplus markers, then passes the piece count from
 * that step to the win check, and ends with the turning. The turning leaves its results in
 * dragging, h and v, which RopeSoundCues reads to decide on the turning sound.
 */
#include "games/rope/rotate_object.h"

#include <string>

#include "games/rope/game_manager.h"
#include "games/rope/game_ui.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"

namespace games::rope {

void RotateObject::bind(engine::ClassBinder<RotateObject>& b) {
    b.field("_gamemanager", &RotateObject::_gamemanager)
        .doc("the level's game manager, found on the first frame")
        .field("ropeParent", &RotateObject::ropeParent)
        .doc("the rope (\"Rope\"): its children are the rope's pieces")
        .field("cubepose", &RotateObject::cubepose)
        .doc("world positions of the bends at start")
        .field("spawner", &RotateObject::spawner)
        .doc("the marker placed at each bend")
        .field("CubeTransform", &RotateObject::CubeTransform)
        .doc("markers still present, in creation order")
        .field("totalno", &RotateObject::totalno)
        .doc("markers still present; none left wins the level")
        .field("levelcompleted", &RotateObject::levelcompleted)
        .doc("the level has been won")
        .field("levelno", &RotateObject::levelno)
        .doc("build index of the level scene")
        .field("levelwinpanel", &RotateObject::levelwinpanel)
        .doc("the win panel (\"LEVELCOMPLETE\")")
        .field("horizontalSpeed", &RotateObject::horizontalSpeed)
        .unit("degrees per second")
        .doc("turn per unit of horizontal pointer motion (\"Mouse X\")")
        .field("verticalSpeed", &RotateObject::verticalSpeed)
        .unit("degrees per second")
        .doc("turn per unit of vertical pointer motion (\"Mouse Y\")")
        .field("timer", &RotateObject::timer)
        .unit("seconds")
        .doc("how long the pointer has been held")
        .field("threshold", &RotateObject::threshold)
        .unit("seconds")
        .doc("hold time before a press turns the object")
        .field("dragging", &RotateObject::dragging)
        .doc("the pointer is held long enough and the object turns")
        .field("ropescript", &RotateObject::ropescript)
        .doc("the rope component, found on the first frame")
        .field("h", &RotateObject::h)
        .unit("degrees")
        .doc("horizontal turn of this frame")
        .field("v", &RotateObject::v)
        .unit("degrees")
        .doc("vertical turn of this frame")
        .field("Coineffect", &RotateObject::Coineffect)
        .doc("coin effect made where a marker bursts")
        .field("StarEffect", &RotateObject::StarEffect)
        .doc("star effect made where a marker bursts")
        .op("retrylevel", &RotateObject::retrylevel)
        .doc("opens the level again by its build index");
}

void RotateObject::start() {
    levelwinpanel = engine().find(kWinPanelName);
    levelno = engine().scenes().activeIndex();
    ropeParent = engine().find(kRopeName);
    if (!ropeParent) engine::logError("RotateObject on '", gameObject().name(), "': no object named '", kRopeName, "'");
    // Needs ropeParent to be set already; without a rope it adds nothing and totalno below becomes
    // 0.
    placeMarkers();
    totalno = static_cast<int>(cubepose.size());
    // The panel is looked up before it is hidden, and the handle kept here lets completeOnceFree
    // show it again without another search by name.
    if (engine::GameObject* panel = levelwinpanel.get()) panel->setActive(false);
    else engine::logError("RotateObject on '", gameObject().name(), "': no active object named '", kWinPanelName, "'");
    ropescript = ropeParent ? ropeParent->getComponent<engine::WrappedRope>() : nullptr;
    _gamemanager = engine().findObjectOfType<GameManagerRopUnroll>();
}

void RotateObject::placeMarkers() {
    engine::GameObject* rope = ropeParent.get();
    if (!rope) return;
    for (const auto& piece : rope->children()) {
        const auto* wrap = piece->getComponent<engine::RopePiece>();
        // One point is stored per child, in child order; a child without a RopePiece gives its own
        // position instead of a wrap point.
        cubepose.push_back(wrap ? wrap->backWrapPoint() : piece->transform().position());
    }
    for (size_t i = 0; i < cubepose.size(); ++i) {
        engine::GameObject* marker =
            spawner ? engine::instantiate(engine(), spawner, cubepose[i], engine::Quat::identity()) : engine().createObject("");
        // A plain object stands in when the prefab yields nothing, so CubeTransform gets one entry
        // per point and its length agrees with totalno.
        if (!marker) marker = engine().createObject("");
        // A child of the turned object, so it turns with it.
        marker->transform().setParent(&transform(), true);
        marker->setName(kMarkerPrefix + std::to_string(i));
        CubeTransform.emplace_back(marker);
    }
}

void RotateObject::update() {
    const int pieces = keepMarkersInStep();
    completeOnceFree(pieces);
    turn();
}

// Pieces are compared by count alone. With 6 markers and 3 pieces left, i = 3 and i = 4 each burst
// one, totalno falls to 4 and the loop stops at i = 5; the next frame bursts the last surplus
// marker.
int RotateObject::keepMarkersInStep() {
    // Both bounds are read afresh on every pass: the loop stops early when markers go, so when
    // several pieces vanish at once the rest of the markers follow on later frames.
    int pieces = 0;
    for (int i = 0;; ++i) {
        // Read before the bound check, so the returned count is current even when totalno is 0 and
        // the loop body never runs. A missing rope counts as 0 pieces.
        pieces = ropeParent ? ropeParent->childCount() : 0;
        if (i >= totalno) break;
        if (i < pieces) {
            if (i < static_cast<int>(CubeTransform.size()))
                if (engine::GameObject* marker = CubeTransform[static_cast<size_t>(i)].get()) marker->setActive(true);
        } else {
            burstFrontMarker();
        }
    }
    return pieces;
}

// The front marker goes, whichever piece of the rope came off.
void RotateObject::burstFrontMarker() {
    if (auto* haptics = service<engine::Haptics>()) haptics->light();
    engine::GameObject* marker = CubeTransform.empty() ? nullptr : CubeTransform.front().get();
    if (marker) {
        // The position is taken before the marker is destroyed, because both effects are moved to
        // it.
        const engine::Vec3 at = marker->transform().position();
        for (const engine::Prefab* effect : {&Coineffect, &StarEffect}) {
            if (!*effect) continue;
            if (engine::GameObject* copy = engine::instantiate(engine(), *effect)) copy->transform().setPosition(at);
        }
        engine().destroy(marker);
    }
    // The count drops even if the marker object was already gone; otherwise the same missing piece
    // would cause another burst and vibration on every frame.
    totalno -= 1;
    // Erasing the first entry shifts the others down, so the next oldest marker is at the front
    // for the next burst.
    if (!CubeTransform.empty()) CubeTransform.erase(CubeTransform.begin());
}

// Only a count of exactly 1 wins, so a missing rope, which reads as 0, does not complete the
// level. levelcompleted makes the panel switch happen once.
void RotateObject::completeOnceFree(int pieces) {
    if (pieces != 1 || levelcompleted) return;
    levelcompleted = true;
    engine::logInfo("Level Completed");
    if (auto* ui = engine().findObjectOfType<GameUIRopUnroll>())
        if (engine::GameObject* inGame = ui->ingame.get()) inGame->setActive(false);
    if (engine::GameObject* panel = levelwinpanel.get()) panel->setActive(true);
}

void RotateObject::turn() {
    const auto* input = service<engine::Input>();
    if (!input) return;
    const float dt = engine().time().deltaTime;
    // Scaled by frame time: at speed 55, a 0.02 s frame and an axis value of 0.5, h is 0.55
    // degrees. h and v are set whether or not the pointer is held, so readers must check dragging
    // too.
    h = horizontalSpeed * dt * input->axis("Mouse X");
    v = verticalSpeed * dt * input->axis("Mouse Y");
    if (input->pointerHeld()) {
        timer += dt;
        // The hold must exceed the threshold: with 0.03 s frames and a threshold of 0.1, timer
        // reads 0.03, 0.06, 0.09, 0.12, and turning starts on the fourth held frame.
        if (timer > threshold) {
            dragging = true;
            // Vertical motion turns about x and horizontal motion about y, negated. World space
            // keeps these axes fixed however far the object has already turned.
            transform().rotate(engine::Vec3{v, -h, 0}, engine::Space::World);
        }
    }
    // Tested apart from the held state, so a release resets the timer by itself and the next press
    // has to pass the threshold again.
    if (input->pointerReleased()) {
        dragging = false;
        timer = 0;
    }
}

// Relies on start having stored the scene's index; until then levelno is 0.
void RotateObject::retrylevel() { engine().scenes().load(levelno); }

}  // namespace games::rope
