#pragma once
// A small player for the shipped soap levels: it taps to play, then drags the knife down over
// the soap and back up again, stroke after stroke, until the level-complete panel opens.

#include <cmath>
#include <functional>
#include <string>

#include "tests/support/session_support.h"
#include "app/runner/runner.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "tests/games/soap/object_path.h"

namespace soap_test {

class SoapBot {
public:
    explicit SoapBot(app::GameSession& session) : session_(session) {}

    engine::Engine& engine() { return session_.engine(); }
    engine::GameObject* find(const std::string& path) { return objectAt(engine(), path); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) session_.step();
    }

    // Presses and lets go at the middle of an interface element; false when it is not there.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* rect = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rect || !o->activeInHierarchy()) return false;
        testing_support::waitWhileCovered(session_);
        const engine::UiRect r = rect->screenRect();
        const engine::Vec2 at = r.center();
        session_.input().pointerDown(at);
        frames(1);
        session_.input().pointerUp(at);
        frames(1);
        return true;
    }

    // Moves the knife by `dz` along the table (negative: towards the player, in cutting mode)
    // with drags of `steps` frames, as many as fit on the screen. At 60 frames per second a whole
    // screen height of drag moves the knife 3.75 units.
    void stroke(float dz, int steps = 30) {
        const float height = static_cast<float>(engine().screen().height);
        const float most = (height - 80.0f) / height * 3.75f;
        while (std::fabs(dz) > most) {
            drag(dz > 0 ? most : -most, steps);
            dz -= dz > 0 ? most : -most;
        }
        drag(dz, steps);
    }

    void drag(float dz, int steps) {
        const float height = static_cast<float>(engine().screen().height);
        const float pixels = dz / 3.75f * height;
        const float x = static_cast<float>(engine().screen().width) * 0.5f;
        const float from = pixels < 0 ? height - 40.0f : 40.0f;
        session_.input().pointerDown({x, from});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            session_.input().pointerMove({x, from + pixels * static_cast<float>(i) / static_cast<float>(steps)});
            frames(1);
        }
        session_.input().pointerUp();
        frames(1);
    }

    // Strokes over the soap, from behind it to in front of it and back, until `done` or the
    // stroke limit. Returns the strokes made.
    int shave(float nearZ, float farZ, const std::function<bool()>& done, int maxStrokes) {
        int strokes = 0;
        while (!done() && strokes < maxStrokes) {
            engine::GameObject* knife = find("Knife");
            if (!knife) break;
            stroke(nearZ - knife->transform().position().z);
            stroke(farZ - knife->transform().position().z);
            ++strokes;
        }
        return strokes;
    }

private:
    app::GameSession& session_;
};

}  // namespace soap_test
