// Every shipped screen fits every phone: at each size, with and without a banner, every label
// and button lies inside the safe area, every button can be pressed at its middle (nothing
// pressable or blocking lies over it), and the props a player must see are inside the camera's
// view above the banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/core/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/scenes/screen_walk.h"

namespace screen_test {
namespace {

// Objects the player must see whole, by scene family: the popcorn vehicle and its character,
// the soap and its sponge.
const std::vector<std::pair<std::string, std::vector<std::string>>> kMustSee = {
    {"PC", {"Character", "Vehicle/Body"}},
    {"SC", {"Stand/Soap", "Sponge"}},
};

bool inside(const engine::UiRect& inner, const engine::UiRect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string describe(const engine::UiRect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
    return s.str();
}

// The world box of everything an object and its children draw, as the camera sees it (pixels).
bool viewOfProp(engine::Engine& engine, engine::GameObject& prop, engine::UiRect& out) {
    engine::Camera* camera = engine::Camera::main(engine);
    if (!camera) return false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    auto add = [&](const engine::GameObject& o, const engine::Mesh* mesh) {
        if (!mesh || !o.activeInHierarchy()) return;
        const engine::Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            engine::Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            engine::Vec3 p = camera->worldToScreenPoint(o.transform().transformPoint(local));
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            any = true;
        }
    };
    for (auto* r : prop.getComponentsInChildren<engine::MeshRenderer>()) add(r->gameObject(), r->mesh.get());
    for (auto* r : prop.getComponentsInChildren<engine::SkinnedMeshRenderer>()) add(r->gameObject(), r->sharedMesh().get());
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

void checkScreen(app::GameSession& session, const std::string& scene, const std::string& where) {
    engine::Engine& engine = session.engine();
    const engine::Screen& screen = engine.screen();
    const engine::ScreenInsets in = screen.insets();
    const engine::UiRect safe{in.left, in.bottom, screen.width - in.left - in.right, screen.height - in.bottom - in.top};
    auto* ui = engine.service<engine::UiSystem>();
    ASSERT_NE(ui, nullptr);

    // Hidden panels (level complete, in game...) count too: where they would show is known now.
    for (engine::Text* text : engine.findObjectsOfType<engine::Text>(true)) {
        const engine::Canvas* canvas = text->gameObject().getComponentInParent<engine::Canvas>();
        if (!canvas || !canvas->fitSafeArea || !text->enabled() || text->text().empty() || text->color.a < 0.05f) continue;
        const engine::UiRect r = engine::uiFrameOf(text->gameObject()).screenBounds();
        EXPECT_TRUE(inside(r, safe)) << where << ": label '" << text->text() << "' at " << text->gameObject().path() << " "
                                     << describe(r) << " leaves the safe area " << describe(safe);
    }
    for (engine::Button* button : engine.findObjectsOfType<engine::Button>(true)) {
        const engine::Canvas* canvas = button->gameObject().getComponentInParent<engine::Canvas>();
        if (!canvas || !canvas->fitSafeArea || !button->interactable) continue;
        const engine::UiRect r = button->gameObject().getComponent<engine::RectTransform>()->screenRect();
        const std::string path = button->gameObject().path();
        EXPECT_TRUE(inside(r, safe)) << where << ": button " << path << " " << describe(r) << " leaves the safe area "
                                     << describe(safe);
        if (!button->clickable()) continue;
        engine::Button* top = ui->buttonAt(r.center());
        EXPECT_EQ(top, button) << where << ": button " << path << " cannot be pressed at its middle; "
                               << (top ? top->gameObject().path() + " takes the press" : "something above it blocks it");
    }
    for (const auto& [prefix, props] : kMustSee) {
        if (scene.rfind(prefix, 0) != 0) continue;
        for (const std::string& path : props) {
            engine::GameObject* prop = engine.find(path);
            ASSERT_NE(prop, nullptr) << where << ": no " << path;
            engine::UiRect view;
            ASSERT_TRUE(viewOfProp(engine, *prop, view)) << where << ": " << path << " draws nothing";
            EXPECT_TRUE(inside(view, safe, 0))
                << where << ": " << path << " seen at " << describe(view) << " is cut by the edge of " << describe(safe);
        }
    }
}

TEST(ScreenFit, EveryShippedSceneFitsEveryScreenWithAndWithoutABanner) {
    const std::vector<std::string> scenes = shippedSceneNames();
    ASSERT_GT(scenes.size(), 30u);
    for (const ScreenSize size : kScreenSizes)
        for (const std::string& scene : scenes) {
            auto session = openScene(scene, size, true);
            ASSERT_TRUE(session) << scene;
            if (session->engine().scenes().activeName() != scene) continue;  // it moved on (a loading screen)
            checkScreen(*session, scene, scene + " at " + size.name());
            showBanner(*session);
            ASSERT_GT(session->engine().screen().insets().bottom, 0);
            checkScreen(*session, scene, scene + " at " + size.name() + " with a banner");
        }
}

}  // namespace
}  // namespace screen_test
