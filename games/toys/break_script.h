#pragma once
// The break toy: once something enters its trigger it turns red and rises towards `movePos`
// at `Speed` while a countdown bar ("SliderBox") drains from `timer` seconds. Arriving (closer
// than 1 unit) turns the bar green, hides it, refills the countdown and gives back the colour of
// `mat`. If the countdown runs out first the toy drops (its body turns dynamic) and the level
// fails: 2 s later the rope game's in-game panels hide and 0.1 s after that its fail panel shows.

#include <memory>

#include "platform/core/engine.h"

namespace engine {
class Material;
class MeshRenderer;
class Text;
class UiImage;
}  // namespace engine

namespace games::toys {

class BreakScript : public engine::Component {
public:
    static constexpr const char* kBarName = "SliderBox";
    static constexpr float kArrivalDistance = 1;
    static constexpr float kLastSecond = 1;         // the bar turns red below this many seconds
    static constexpr float kFailPanelsDelay = 2;    // from the fail to hiding the in-game panels
    static constexpr float kFailPanelDelay = 0.1f;  // from hiding them to the fail panel

    bool moveUp = false;
    engine::Handle<engine::GameObject> movePos;  // the target
    float Speed = 0;                             // units per second
    engine::Handle<engine::MeshRenderer> Mesh;   // red while lifting
    std::shared_ptr<engine::Material> mat;       // its colour comes back on arrival
    float timer = 4;                             // seconds left on the countdown
    float ResetTime = 0;                         // the countdown's full length
    bool StartTimer = false;
    engine::Handle<engine::Text> Timer;  // scene data only
    engine::Handle<engine::UiImage> CautionDisplay;
    engine::Handle<engine::GameObject> SliderPanel;
    engine::Color SliderColor;                    // scene data only
    float FadeToRedAmount = 0;                    // scene data only
    float FadingSpedd = 0.05f;                    // scene data only
    engine::Handle<engine::GameObject> CollsPos;  // scene data only
    bool LevelFAil = false;

    static void bind(engine::ClassBinder<BreakScript>& b);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Shows the fail panel of the scene's rope game interface.
    void levelfail();

private:
    engine::Sequence failLater();
    void showPanel(bool shown);
    void colourBar(const engine::Color& colour);
    bool failShown_ = false;  // the fail sequence runs once per scene
};

}  // namespace games::toys
