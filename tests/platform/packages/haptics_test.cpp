// Haptic requests: recorded with their time and frame, dropped while switched off, and handed to
// the device once after each frame as the strongest pulse the frame asked for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/haptics/haptics.h"

using namespace engine;

namespace {
class CountingBackend final : public HapticsBackend {
public:
    explicit CountingBackend(std::vector<HapticKind>* pulses) : pulses_(pulses) {}
    void rumble(HapticKind kind) override { pulses_->push_back(kind); }

private:
    std::vector<HapticKind>* pulses_;
};

// An engine with a counting device, its frames run as the players run them: the frame, then
// its device output.
struct HapticsRig {
    Engine engine;
    std::vector<HapticKind> pulses;
    Haptics haptics{engine, std::make_unique<CountingBackend>(&pulses)};
    HapticsRig() { engine.addSubsystem(&haptics, Haptics::kOrder); }
    void playerFrame() {
        engine.frame(1.0f / 60.0f);
        engine.deliverOutput();
    }
};
}  // namespace

TEST(Haptics, RequestsAreRecordedWithTheirTimeUnlessSwitchedOff) {
    HapticsRig rig;
    Haptics& haptics = rig.haptics;
    const std::vector<HapticKind>& pulses = rig.pulses;
    haptics.light();
    for (int i = 0; i < 30; ++i) rig.playerFrame();
    haptics.heavy();
    haptics.setEnabled(false);
    haptics.heavy();
    haptics.light();
    haptics.setEnabled(true);
    haptics.light();
    rig.playerFrame();

    const auto& r = haptics.record();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, HapticKind::Light);
    EXPECT_EQ(r[0].frame, 0);
    EXPECT_EQ(r[1].kind, HapticKind::Heavy);
    EXPECT_NEAR(r[1].time, 0.5, 1e-4);
    EXPECT_EQ(r[1].frame, 30);
    EXPECT_EQ(r[2].kind, HapticKind::Light);
    EXPECT_EQ(pulses, (std::vector<HapticKind>{HapticKind::Light, HapticKind::Light}))
        << "switched off, nothing reaches the device either, not even the heavy asked just before";
}

TEST(Haptics, EachFrameGivesTheDeviceOnePulseAfterItTheStrongestAsked) {
    HapticsRig rig;
    Haptics& haptics = rig.haptics;
    const std::vector<HapticKind>& pulses = rig.pulses;
    haptics.light();
    haptics.heavy();
    haptics.light();
    EXPECT_TRUE(pulses.empty()) << "nothing reaches the device inside the frame";
    rig.playerFrame();
    rig.playerFrame();  // asked nothing: no pulse
    haptics.light();
    haptics.light();
    rig.playerFrame();
    EXPECT_EQ(pulses, (std::vector<HapticKind>{HapticKind::Heavy, HapticKind::Light}));
    EXPECT_EQ(haptics.record().size(), 5u) << "the record keeps every request";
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
    HapticsRig rig;
    Haptics& haptics = rig.haptics;
    const std::vector<HapticKind>& pulses = rig.pulses;
    const int requests = 60 * 60 * 5;  // every frame of five minutes
    for (int i = 0; i < requests; ++i) {
        haptics.light();
        rig.playerFrame();
    }
    EXPECT_EQ(pulses.size(), static_cast<size_t>(requests)) << "every frame's request still reaches the device";
    const auto& r = haptics.record();
    EXPECT_GE(r.size(), Haptics::kRecordKept);
    EXPECT_LE(r.size(), 2 * Haptics::kRecordKept);
    EXPECT_EQ(r.back().frame, requests - 1) << "the newest request is the one kept last";
}
