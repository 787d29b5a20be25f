#pragma once
// Game time, as the frame loop keeps it. Seconds everywhere.

namespace engine {

struct Time {
    float deltaTime = 0;  // scaled frame time; the fixed step while in a physics step
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;             // frame time averaged over the last frames
    float fixedDeltaTime = 0.02f;          // physics step, scaled by timeScale like the frame time
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this (no physics avalanche)
    double time = 0;                       // scaled time since start
    double unscaledTime = 0;               // stands still while the game is covered (Engine::setCovered)
    double realTime = 0;                   // since start, covered or not
    double fixedTime = 0;
    double timeSinceLevelLoad = 0;
    float timeScale = 1;  // 0 stops game time, delayed calls and waits in seconds
    int frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform's default (vsync on the desktop)
    bool inFixedStep = false;
};

}  // namespace engine
