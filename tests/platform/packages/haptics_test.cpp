// Haptic requests: recorded with their time and frame, dropped while switched off.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/packages/haptics/haptics.h"

using namespace engine;

namespace {
class CountingBackend final : public HapticsBackend {
public:
    explicit CountingBackend(int* count) : count_(count) {}
    void rumble(HapticKind) override { ++*count_; }

private:
    int* count_;
};
}  // namespace

TEST(Haptics, RequestsAreRecordedWithTheirTimeUnlessSwitchedOff) {
    Engine engine;
    int rumbles = 0;
    Haptics haptics(engine, std::make_unique<CountingBackend>(&rumbles));
    haptics.light();
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    haptics.heavy();
    haptics.setEnabled(false);
    haptics.heavy();
    haptics.light();
    haptics.setEnabled(true);
    haptics.light();

    const auto& r = haptics.record();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, HapticKind::Light);
    EXPECT_EQ(r[0].frame, 0);
    EXPECT_EQ(r[1].kind, HapticKind::Heavy);
    EXPECT_NEAR(r[1].time, 0.5, 1e-4);
    EXPECT_EQ(r[1].frame, 30);
    EXPECT_EQ(r[2].kind, HapticKind::Light);
    EXPECT_EQ(rumbles, 3) << "switched off, nothing reaches the device either";
}

TEST(Haptics, InstalledAsAServiceWithoutAControllerDoesNothingElse) {
    Engine engine;
    installHaptics(engine, true);  // no controller on a test machine: requests are only recorded
    auto* haptics = engine.service<Haptics>();
    ASSERT_NE(haptics, nullptr);
    haptics->heavy();
    EXPECT_EQ(haptics->record().size(), 1u);
}

TEST(Haptics, AFingerHeldForMinutesKeepsTheRecordBounded) {
    Engine engine;
    int rumbles = 0;
    Haptics haptics(engine, std::make_unique<CountingBackend>(&rumbles));
    const int requests = 60 * 60 * 5;  // every frame of five minutes
    for (int i = 0; i < requests; ++i) {
        haptics.light();
        engine.frame(1.0f / 60.0f);
    }
    EXPECT_EQ(rumbles, requests) << "every request still reaches the device";
    const auto& r = haptics.record();
    EXPECT_GE(r.size(), Haptics::kRecordKept);
    EXPECT_LE(r.size(), 2 * Haptics::kRecordKept);
    EXPECT_EQ(r.back().frame, requests - 1) << "the newest request is the one kept last";
}
