// The interface's feel: buttons pressing in and springing back with a click, scenes coming up
// out of a colour, and the win celebration's coins reaching the counter.
#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/ui/button.h"
#include "platform/ui/scene_fade.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/win_celebration.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Counts what the interface plays.
class CountingAudio final : public AudioBackend {
public:
    // Refers to the fixture's counter, so a test can read the count without reaching into the
    // backend, which the AudioSystem owns.
    int& played;
    explicit CountingAudio(int& p) : played(p) {}
    // The running count doubles as the voice id, so each sound gets a different one, starting at
    // 1.
    VoiceId play(const AudioClip&, float, bool) override { return static_cast<VoiceId>(++played); }
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void setMuted(bool) override {}
    std::optional<bool> sounding(VoiceId) const override { return std::nullopt; }
};

struct FeedbackTest : UiFixture {
    int played = 0;
    void SetUp() override {
        // The base must run first: it creates the engine and installs the UiSystem that is asked
        // for below.
        UiFixture::SetUp();
        engine->addService(std::make_unique<AudioSystem>(*engine, std::make_unique<CountingAudio>(played)));
        // An empty clip is enough, since the backend counts calls and never looks at the clip.
        engine->service<UiSystem>()->setClickSound(std::make_shared<AudioClip>());
    }
};

const char* kButtons = R"(
object "Canvas" {
    Canvas { }
    object "Loud" { RectTransform { sizeDelta = (200, 100) }  Button { } }
    object "Quiet" { RectTransform { anchoredPosition = (0, 300)  sizeDelta = (200, 100) }  Button { clickSound = false } }
}
)";

}  // namespace

TEST_F(FeedbackTest, APressedButtonShrinksThenSpringsPastItsSizeAndSettles) {
    open(kButtons);
    auto* b = get<Button>("Canvas/Loud");
    input->pointerDown({540, 960});
    // Twenty frames are a third of a second, time enough for the press animation to reach
    // pressScale.
    frames(20);
    EXPECT_NEAR(b->drawScale(), b->pressScale, 0.01f) << "held: pressed in";
    input->pointerUp({540, 960});
    float most = 0;
    // The overshoot is brief, so the scale is sampled after each frame and the largest value kept;
    // a single look at the end could miss it.
    for (int i = 0; i < 20; ++i) {
        frames();
        most = std::max(most, b->drawScale());
    }
    EXPECT_GT(most, 1.0f) << "springs a little past its size";
    EXPECT_LT(most, 1.05f);
    frames(60);
    // After a further second the scale must have come to rest at 1, not merely be near it as in
    // the held check.
    EXPECT_FLOAT_EQ(b->drawScale(), 1.0f);
}

TEST_F(FeedbackTest, AClickPlaysTheClickSoundUnlessTheButtonIsQuiet) {
    open(kButtons);
    frames();
    tap({540, 960});
    EXPECT_EQ(played, 1);
    tap({540, 960 - 600});
    EXPECT_EQ(played, 1) << "a button with clickSound off stays silent";
    input->pointerDown({540, 960});
    frames();
    // The release itself carries the new position; no move comes before it.
    input->pointerUp({50, 50});
    frames();
    EXPECT_EQ(played, 1) << "no click, no sound";
    engine->service<AudioSystem>()->setMuted(true);
    tap({540, 960});
    // The backend's setMuted does nothing here, so the silence has to come from play not being
    // called.
    EXPECT_EQ(played, 1) << "muted";
}

TEST_F(FeedbackTest, AnOpenedSceneComesUpOutOfItsFadeColourWithinAFrameOfThreeTenths) {
    open(R"(settings { fadeColor = #ffffff }  object "A" { })");
    auto* fade = engine->service<SceneFade>();
    ASSERT_NE(fade, nullptr);
    // Checked before the first frame, so the scene cannot flash up uncovered.
    EXPECT_FLOAT_EQ(fade->opacity(), 1.0f);
    EXPECT_EQ(fade->color(), Color::white());
    // Nine frames are 0.15 seconds, about half of the fade. Ten more make 19 frames, or 0.317
    // seconds, just past three tenths.
    frames(9);
    EXPECT_GT(fade->opacity(), 0.0f);
    EXPECT_LT(fade->opacity(), 1.0f);
    frames(10);
    EXPECT_FLOAT_EQ(fade->opacity(), 0.0f);
}

TEST_F(FeedbackTest, WinCelebrationSendsEveryCoinToTheCounterAndLeavesTheGameRandomAlone) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "Counter" { RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  sizeDelta = (100, 50) } }
    object "Win" { active = false  RectTransform { }  WinCelebration { coinTarget = @Canvas/Counter  coins = 6 } }
}
)");
    // Draws from a temporary built from the engine's generator, so peeking does not advance the
    // generator itself. The same peek at the end must give the same number.
    const std::uint32_t before = Random(engine->random()).nextU32();
    auto* win = get<WinCelebration>("Canvas/Win");
    object("Canvas/Win")->setActive(true);
    // No frame runs between showing and hiding, so a celebration that started right on enabling
    // would be caught here.
    object("Canvas/Win")->setActive(false);
    frames(2);
    EXPECT_FALSE(win->playing()) << "shown and hidden before a frame passed: no celebration";
    object("Canvas/Win")->setActive(true);
    frames(2);
    EXPECT_TRUE(win->playing());
    // Three seconds, by which time the celebration must be over and all six coins counted.
    frames(180);
    EXPECT_FALSE(win->playing());
    EXPECT_EQ(win->coinsArrived(), 6);
    EXPECT_EQ(Random(engine->random()).nextU32(), before) << "the game's random numbers are untouched";
}
