#pragma once
// What the Escape key (a phone's back button) does: by default it quits from the main menu and
// goes back to the main menu from anywhere else. It reads the input snapshot at the start of
// each frame, so a scripted "key Escape" counts as a press too. A scene may take the key over for as long as
// it stays open: setHandler() in one of its components; the handler returns true when it dealt
// with the press, false to leave it to the default.

#include <functional>

#include "platform/core/engine.h"

namespace engine {

class BackButton final : public Subsystem {
public:
    using Handler = std::function<bool(Engine&)>;
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr int kOrder = 1;  // right after the input snapshot

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void press(Engine& engine);
    static void defaultAction(Engine& engine);

    void beginFrame(Engine& engine) override;
    // A scene's handler goes with its scene.
    void sceneOpened(Engine&, const std::vector<FieldAssign>&) override { handler_ = nullptr; }

private:
    Handler handler_;
};

}  // namespace engine
