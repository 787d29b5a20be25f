// What an interface costs a frame headless: a canvas of 200 labels (and a row of buttons), each
// label given a new string every frame, through the whole engine frame with input and clicks.
#include <benchmark/benchmark.h>

#include <climits>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_drawing.h"

namespace {

// 200 labels and 10 buttons on one canvas.
std::vector<engine::Text*> buildLabels(engine::Engine& engine) {
    using namespace engine;
    GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    std::vector<Text*> labels;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = engine.createObject("Label" + std::to_string(i), canvas);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = {static_cast<float>(i % 10) * 50 - 250, static_cast<float>(i / 10) * 40 - 400};
        labels.push_back(o->addComponent<Text>());
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* o = engine.createObject("Button" + std::to_string(i), canvas);
        o->addComponent<RectTransform>()->anchoredPosition = {static_cast<float>(i) * 50 - 250, 400};
        o->addComponent<Button>();
    }
    return labels;
}

void BM_FrameWith200TextChanges(benchmark::State& state) {
    using namespace engine;
    registerUiComponents();
    Engine engine;
    auto& input = engine.addService(std::make_unique<Input>());
    engine.addSubsystem(&input, 0);
    installUi(engine);
    std::vector<Text*> labels = buildLabels(engine);
    engine.frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText("Score " + std::to_string(frame * 7 + static_cast<int>(i)));
        engine.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWith200TextChanges)->Unit(benchmark::kMicrosecond);

// The drawing side of the same: laying out and handing over 200 changed labels (into a
// recorder, so without GL; measuring uses the real fonts).
void BM_Draw200ChangedLabels(benchmark::State& state) {
    using namespace engine;
    registerUiComponents();
    Engine engine;
    std::vector<Text*> labels = buildLabels(engine);
    RecordingDraw2D draw({540, 960});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText("Score " + std::to_string(frame * 7 + static_cast<int>(i)));
        draw.texts.clear();
        draw.quads.clear();
        drawInterface(engine, draw, INT_MIN, INT_MAX);
    }
}
BENCHMARK(BM_Draw200ChangedLabels)->Unit(benchmark::kMicrosecond);

// A click on a row of buttons: the frame that resolves it does a raycast over every button.
void BM_FrameWithAClick(benchmark::State& state) {
    using namespace engine;
    registerUiComponents();
    Engine engine;
    auto& input = engine.addService(std::make_unique<Input>());
    engine.addSubsystem(&input, 0);
    installUi(engine);
    GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    int clicks = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = engine.createObject("Button" + std::to_string(i), canvas);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchoredPosition = {static_cast<float>(i % 5) * 100 - 200, static_cast<float>(i / 5) * 80 - 400};
        o->addComponent<Button>()->addListener([&] { ++clicks; });
    }
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        input.pointerDown({270, 480});
        input.pointerUp({270, 480});
        engine.frame(1.0f / 60.0f);
    }
    state.counters["clicks"] = clicks;
}
BENCHMARK(BM_FrameWithAClick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
