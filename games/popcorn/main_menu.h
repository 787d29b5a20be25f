#pragma once
// The popcorn game's own start screen: the play button flies up, the vehicle drives off to the
// left, and 1.5 s later the scene at the build index stored under "loadformleft" opens.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class MainMenu_PopCorn : public engine::Component {
public:
    engine::Handle<engine::GameObject> vehicle;     // carries an animator
    float Speedofvehicle = 0;                       // seconds of the drive
    engine::Handle<engine::GameObject> Playbutton;  // carries the "movingUp" tween animation

    static constexpr float kLoadDelay = 1.5f;
    static constexpr float kDriveToX = -6;
    static constexpr const char* kPlayTweenId = "movingUp";

    static void bind(engine::ClassBinder<MainMenu_PopCorn>& b);

    void OnPlayButtonPress();
    void MoveVehicle();
    void loadscene();
    void PP();
};

}  // namespace games::popcorn
