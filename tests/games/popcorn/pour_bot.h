#pragma once
// A small player for the shipped popcorn levels: it holds the pointer to pour, watches the three
// mark indicators as a player would, lets go once all three show, and taps panel buttons where
// they are on screen. Shared by the scene tests and the benchmark.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "games/popcorn/ingame_ui.h"
#include "games/popcorn/spawner.h"
#include "platform/services/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/session_support.h"

namespace popcorn_test {

inline app::RunOptions levelOptions(const std::string& scene) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Warning);
    options.network = "offline";  // no remote configuration fetch while the bot plays
    return options;
}

class PourBot {
public:
    explicit PourBot(app::GameSession& session) : session_(session) {}

    // Where the finger goes down: the middle of the screen, clear of every button.
    engine::Vec2 pourPoint() const {
        const auto& screen = session_.engine().screen();
        return {screen.width * 0.5f, screen.height * 0.45f};
    }

    games::popcorn::IngameUi* level() const { return games::popcorn::IngameUi::instance.get(); }

    bool showing(const engine::Handle<engine::GameObject>& object) const { return object && object->activeInHierarchy(); }
    bool marksShown() const {
        auto* ui = level();
        if (!ui) return false;
        for (const auto* indicator : {&ui->Tick1, &ui->tick2, &ui->tick3}) {
            const engine::GameObject* o = indicator->get();
            if (!o || o->childCount() == 0 || !o->child(0)->activeInHierarchy()) return false;
        }
        return true;
    }
    bool won() const { return level() && showing(level()->levelcompletepannel); }
    bool failed() const { return level() && showing(level()->levelfailpanel); }
    float fill() const { return level() && level()->fillimage ? level()->fillimage->fillAmount() : 0.0f; }

    void press() {
        if (holding_) return;
        session_.input().pointerDown(pourPoint());
        holding_ = true;
    }
    void release() {
        if (!holding_) return;
        session_.input().pointerUp(pourPoint());
        holding_ = false;
        released_ = true;
    }
    // Each frame's duration in milliseconds goes here from now on (the benchmark's figures).
    void timeFrames(std::vector<double>* out) { frameTimes_ = out; }

    void step(const std::function<void()>& afterFrame = {}) {
        const auto started = std::chrono::steady_clock::now();
        session_.step();
        if (frameTimes_)
            frameTimes_->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ++frames_;
        if (afterFrame) afterFrame();
    }

    // Pours until the three indicators show, waits for the bar, and pours again when a mark
    // stays uncovered after the pile has had time to settle. True once the complete panel shows.
    bool pourToWin(int maxFrames, const std::function<void()>& afterFrame = {}) {
        int waited = 0;
        for (int f = 0; f < maxFrames && !won() && !failed(); ++f) {
            if (marksShown()) {
                release();
                waited = 0;
            } else if (!holding_ && released_ && waited < kPatienceFrames) {
                ++waited;  // a mark uncovered while the pile settles often comes back by itself
            } else {
                press();
            }
            step(afterFrame);
        }
        release();
        return won();
    }

    // Holds the pointer the whole time: the box overflows and pieces reach the ground.
    bool pourUntilFail(int maxFrames) {
        press();
        for (int f = 0; f < maxFrames && !failed() && !won(); ++f) step();
        release();
        return failed();
    }

    // Presses and lets go in the middle of the element, as a tap on a button.
    void tap(const engine::Handle<engine::GameObject>& element) {
        const auto* rect = element ? element->getComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        const engine::Vec2 at = rect->screenRect().center();
        session_.input().pointerDown(at);
        step();
        session_.input().pointerUp(at);
        step();
    }

    void waitFrames(int n) {
        for (int i = 0; i < n; ++i) step();
    }

    int frames() const { return frames_; }

private:
    static constexpr int kPatienceFrames = 60;
    app::GameSession& session_;
    bool holding_ = false;
    bool released_ = false;
    int frames_ = 0;
    std::vector<double>* frameTimes_ = nullptr;
};

}  // namespace popcorn_test
