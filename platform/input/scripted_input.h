#pragma once
// Timed input from a small text file, for tests and the headless runner.
//
//   # at (seconds of real time, or f<frame>)   event   arguments
//   (real time goes on while a full-screen advert covers the game; frames do not)
//   0.5   down 270 480          # pointer (and touch 0) pressed at pixel x, y (origin bottom left)
//   0.6   move 270 400
//   0.7   drag 270 400 270 100 0.5   # from, to, over 0.5 s: one move per frame, then stays down
//   1.5   up
//   2.0   key Space             # pressed this frame, released the next
//   2.5   keydown b / keyup b
//   3.0   touch 1 began 100 100 # also moved, ended, canceled
//   f120  tap 50% 50%           # down and up on the next frame; "%" is a share of the screen
//
// Lines run in order of their time (or frame); lines at the same moment keep their order.

#include <string>
#include <vector>

#include "platform/input/input.h"

namespace engine {

class ScriptedInput final : public Input::Source {
public:
    struct Step {
        double time = -1;  // seconds; -1 when given by frame
        int frame = -1;
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
    };

    // Parses a script; returns false with `error` ("file:line: message") on a bad line.
    bool parse(const std::string& text, const std::string& fileName, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    void poll(Engine& engine, Input& input) override;
    bool finished() const { return next_ >= steps_.size() && nextFrameStep_ >= frameSteps_.size() && !dragging_; }

private:
    bool due(const Step& s, const Engine& engine) const;
    Vec2 point(const Engine& engine, const std::string& x, const std::string& y) const;

    std::vector<Step> steps_;  // by time
    size_t next_ = 0;
    std::vector<Step> frameSteps_;  // by frame
    size_t nextFrameStep_ = 0;
    bool dragging_ = false;
    Vec2 dragFrom, dragTo;
    double dragStart = 0, dragDuration = 0;
    bool tapRelease_ = false;
    Vec2 tapAt_;
};

}  // namespace engine
