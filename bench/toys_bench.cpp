// The squeeze, pop and tray toys during play, from a fresh store: one headless frame of the
// shipped scene while a scripted player presses, holds and turns (median into "median_ms"), and
// the same frame followed by the CPU side of drawing it with the null backend, which is where
// the blend shapes are applied ("with_draw_median_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "app/runner/runner.h"
#include "games/squeeze/object_squeezer.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "platform/core/camera.h"
#include "platform/render/scene_renderer.h"
#include "tests/support/session_support.h"

namespace {

using games::squeeze::ObjectSqueezer;
using games::squeeze::RotateMainObject_Tolvek;

using Player = std::function<void(app::GameSession&, int frame)>;

std::unique_ptr<app::GameSession> opened(const std::string& scene) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Error);
    options.network = "offline";
    auto session = std::make_unique<app::GameSession>(options);
    session->open();
    session->step();
    return session;
}

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void run(benchmark::State& state, const std::string& scene, const Player& play) {
    auto session = opened(scene);
    auto* renderer = session->engine().service<engine::SceneRenderer>();
    std::vector<double> frames, drawn;
    int n = 0;
    for (auto _ : state) {
        play(*session, n++);
        auto t0 = std::chrono::steady_clock::now();
        session->step();
        auto t1 = std::chrono::steady_clock::now();
        if (renderer) renderer->drawFrame();
        auto t2 = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        drawn.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    }
    state.counters["median_ms"] = median(frames);
    state.counters["with_draw_median_ms"] = median(drawn);
}

engine::Vec2 onScreen(app::GameSession& s, const engine::Vec3& world) {
    engine::Vec3 p = engine::Camera::main(s.engine())->worldToScreenPoint(world);
    return {p.x, p.y};
}

// Holds the pointer until the object is squeezed, lets go, and moves on to the next object.
void BM_Plumora3DSqueezing(benchmark::State& state) {
    run(state, "Plumora3D", [](app::GameSession& s, int frame) {
        const int t = frame % 120;
        if (t == 0) s.input().pointerDown({270, 520});
        if (t == 80) s.input().pointerUp({270, 520});
        if (t == 110)
            if (auto* squeezer = s.engine().findObjectOfType<ObjectSqueezer>()) squeezer->next();
    });
}
BENCHMARK(BM_Plumora3DSqueezing)->Unit(benchmark::kMillisecond)->Iterations(2400);

// Presses a bubble every four frames on the face shown and turns the board every 100 frames.
Player popItPlayer() {
    return [](app::GameSession& s, int frame) {
        RotateMainObject_Tolvek* board = RotateMainObject_Tolvek::instance.get();
        if (!board) return;
        const int t = frame % 100;
        if (t == 80) board->Rotate();
        if (t >= 70 || t % 4 > 1) return;
        const bool front = std::fabs(engine::deltaAngle(board->yaw(), 0)) < 1;
        const auto& face = front ? board->frontBlend : board->backBlend;
        const auto& bubble = face[static_cast<size_t>(t / 4) % face.size()];
        const engine::Vec2 at = onScreen(s, bubble->transform().position() + engine::Vec3{0, 0, -0.3f});
        if (t % 4 == 0) s.input().pointerDown(at);
        else s.input().pointerUp(at);
    };
}
void BM_PopToysPopIt(benchmark::State& state) { run(state, "Pop Toys", popItPlayer()); }
BENCHMARK(BM_PopToysPopIt)->Unit(benchmark::kMillisecond)->Iterations(2400);
void BM_Tray3PopIt(benchmark::State& state) { run(state, "Tray3", popItPlayer()); }
BENCHMARK(BM_Tray3PopIt)->Unit(benchmark::kMillisecond)->Iterations(2400);

// Presses the board's items and balloons in turn, one every six frames.
void BM_Tray4PressBoard(benchmark::State& state) {
    const std::vector<std::string> items = {"1",
                                            "4",
                                            "Cylinder001",
                                            "Object005",
                                            "b1",
                                            "b2",
                                            "b3",
                                            "b4",
                                            "b5",
                                            "Butter1",
                                            "Balloons/Ballon1",
                                            "Balloons/Ballon2",
                                            "Balloons/Ballon3",
                                            "Balloons/Ballon4"};
    run(state, "Tray4", [items](app::GameSession& s, int frame) {
        if (frame % 6 > 1) return;
        engine::GameObject* o = s.engine().find("Press Board/" + items[static_cast<size_t>(frame / 6) % items.size()]);
        if (!o) return;
        const engine::Vec2 at = onScreen(s, o->transform().position() + engine::Vec3{0, 0.1f, -0.3f});
        if (frame % 6 == 0) s.input().pointerDown(at);
        else s.input().pointerUp(at);
    });
}
BENCHMARK(BM_Tray4PressBoard)->Unit(benchmark::kMillisecond)->Iterations(2400);

}  // namespace

BENCHMARK_MAIN();
