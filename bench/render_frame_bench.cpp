// Frame assembly and drawing: the CPU side (null backend) and the whole frame on GL offscreen.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "app/runner/runner.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/render/desktop/desktop_player.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_install.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/support/session_support.h"

using namespace engine;

namespace {

// `boxes` equal cubes in a grid, 100 sprites, one particle system of about 400 particles.
std::unique_ptr<Engine> makeScene(int boxes, bool headless) {
    registerRenderComponents();
    auto e = std::make_unique<Engine>();
    auto& input = e->addService(std::make_unique<Input>());
    e->addSubsystem(&input, 0);
    // The flag picks the null backend or GL, so both kinds of benchmark measure the same scene.
    installRender(*e, headless);
    GameObject* cam = e->createObject("Cam");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 10, -30});
    cam->transform().setEulerAngles({20, 0, 0});
    auto cube = makeBuiltinMesh("cube");
    for (int i = 0; i < boxes; ++i) {
        GameObject* o = e->createObject("Box");
        // Rows of 40 boxes run from x = -20 to 19, and each full row moves the next one unit along
        // z: box 85 lands at x = -15, z = 2.
        o->transform().setPosition({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)});
        o->transform().setLocalScale({0.5f, 0.5f, 0.5f});
        o->addComponent<MeshRenderer>()->mesh = cube;
    }
    auto sprite = Sprite::fromTexture(Texture::solid(Color::white()));
    for (int i = 0; i < 100; ++i) {
        GameObject* o = e->createObject("Sprite");
        // A 10 by 10 block starting at y = 5: sprite 37 stands at x = 7, y = 8.
        o->transform().setPosition({static_cast<float>(i % 10), 5 + static_cast<float>(i / 10), 0});
        o->addComponent<SpriteRenderer>()->sprite = sprite;
    }
    GameObject* fx = e->createObject("Fx");
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->emissionRate = 200;
    ps->startLifetime = 2;
    // 120 frames of 1/60 s make 2 s, one full particle lifetime, so emission at 200 a second has
    // levelled off at about 400. With fewer frames the count would still be growing when timing
    // starts.
    for (int i = 0; i < 120; ++i) e->frame(1.0f / 60.0f);
    return e;
}

void BM_AssembleFrame(benchmark::State& state) {
    auto e = makeScene(static_cast<int>(state.range(0)), true);
    auto* renderer = e->service<SceneRenderer>();
    // Only drawing is repeated; the engine is not stepped between iterations, so simulation stays
    // out of the time.
    for (auto _ : state) benchmark::DoNotOptimize(renderer->drawFrame().drawCalls);
    // The counters describe the last frame drawn, not an average over the run.
    state.counters["drawCalls"] = renderer->lastStats().drawCalls;
    state.counters["triangles"] = renderer->lastStats().triangles;
}
BENCHMARK(BM_AssembleFrame)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameGlOffscreen(benchmark::State& state) {
    auto e = makeScene(static_cast<int>(state.range(0)), false);
    // Declared after the engine it refers to, so it is destroyed first.
    DesktopPlayer player(*e);
    WindowOptions w;
    w.offscreen = true;
    // Waiting for the display's refresh would otherwise hide the real cost of a frame.
    w.vsync = false;
    std::string error;
    if (!player.open(w, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        player.step(1.0f / 60.0f);
        // Blocks until GL has completed the frame's commands; without it the time could cover
        // little more than submitting them.
        glFinish();
    }
    state.counters["drawCalls"] = player.lastStats().drawCalls;
}
BENCHMARK(BM_DrawFrameGlOffscreen)->Arg(1000)->Unit(benchmark::kMillisecond);

// The CPU side of drawing the heaviest shipped scenes (null backend, shadow pass included):
// collecting, grouping, fitting the shadow map, sorting, building the blended vertices.
const char* const kHeavyScenes[] = {"Grass Spiro", "Pop Toys", "Tray3", "RC SLB", "ROP5", "PC1", "Plumora3D"};

void BM_AssembleShippedScene(benchmark::State& state) {
    const char* scene = kHeavyScenes[state.range(0)];
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Warning);
    app::GameSession session(options);
    // A failed open and a missing renderer both give null, so the one check below covers both.
    auto* renderer = session.open() ? session.engine().service<SceneRenderer>() : nullptr;
    if (!renderer) {
        state.SkipWithError("the scene did not open");
        return;
    }
    // Half a second of play at 60 frames a second, run before timing starts.
    for (int i = 0; i < 30; ++i) session.step();
    for (auto _ : state) benchmark::DoNotOptimize(renderer->drawFrame().drawCalls);
    state.SetLabel(scene);
    state.counters["drawCalls"] = renderer->lastStats().drawCalls;
    state.counters["shadowCalls"] = renderer->lastStats().shadowDrawCalls;
    state.counters["triangles"] = renderer->lastStats().triangles;
}
// The range includes both ends and indexes kHeavyScenes, so it must change with that list: 6 is
// the last of seven names, and 7 would read past the array.
BENCHMARK(BM_AssembleShippedScene)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
