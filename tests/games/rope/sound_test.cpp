// The rope game's sound player: one per run, kept across scene changes; the turning sound does
// not stack, the end sounds play over it; the level's cues reach the kept player.
#include <gtest/gtest.h>

#include "games/rope/audio_manager.h"
#include "games/rope/rotate_object.h"
#include "games/rope/sound_cues.h"
#include "platform/audio/wav_writer.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::AudioManagerRopUnroll;

namespace {

// With playOnAwake off, the source stays silent until a test asks for a sound, so isPlaying()
// reflects the calls made here.
constexpr const char* kSoundScene = R"(
object "Sounds" {
    AudioSource { playOnAwake = false }
    AudioManagerRopUnroll { rotationSound = "sounds/turn.wav"  levelComplete = "sounds/win.wav"  levelFail = "sounds/win.wav" }
}
object "Cues" { RopeSoundCues { turner = @Turned } }
object "Turned" { RotateObject { } }
)";

// Writes two constant-level clips whose lengths the timing checks rely on: 0.3 s is 6615 samples
// at 22050 Hz, 1.0 s is 22050.
void clips(const testing_support::TempContent& content, engine::Engine&) {
    for (const auto& [path, seconds] : {std::pair{"sounds/turn.wav", 0.3f}, std::pair{"sounds/win.wav", 1.0f}}) {
        // Must come before writeWav, which puts the samples at the same path.
        content.write(path, "");
        std::string error;
        ASSERT_TRUE(engine::writeWav(content.root() + "/" + path, std::vector<float>(static_cast<size_t>(seconds * 22050), 0.2f),
                                     22050, error))
            << error;
    }
}

struct SoundTest : ::testing::Test {
    rope_test::Fixture fx{kSoundScene, "Fixture", clips};
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(1);
    }
    AudioManagerRopUnroll& player() { return *AudioManagerRopUnroll::instance; }
    bool playing() { return player().audioSource->isPlaying(); }
    // Converts seconds to frames at 60 a second, rounding to the nearest: 1.1 s gives 66 frames.
    void seconds(float s) { fx.frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(SoundTest, OnePlayerIsKeptAcrossSceneChanges) {
    AudioManagerRopUnroll* first = AudioManagerRopUnroll::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject().persistent());
    EXPECT_EQ(first->audioSource.get(), first->getComponent<engine::AudioSource>()) << "its own source when not set";
    fx.engine().scenes().load("Fixture");
    fx.frames(2);
    EXPECT_EQ(AudioManagerRopUnroll::instance.get(), first);
    EXPECT_EQ(fx.countRoots("Sounds"), 1) << "the new level's copy removed itself";
}

TEST_F(SoundTest, TheTurningSoundDoesNotStackAndTheEndSoundsPlayOverIt) {
    player().PlayRotationSound();
    seconds(0.2f);
    player().PlayRotationSound();  // still playing: nothing new
    // Now 0.35 s after the first call, past the 0.3 s clip. A second sound started at 0.2 s would
    // still be running until 0.5 s.
    seconds(0.15f);
    EXPECT_FALSE(playing()) << "the first turning sound has ended and no second one started";
    player().PlayRotationSound();
    player().PlayLevelComplete();
    // Longer than the 0.3 s turning clip but shorter than the 1 s win, so only the win can still
    // be heard.
    seconds(0.5f);
    EXPECT_TRUE(playing()) << "the win plays over the turning sound";
}

TEST_F(SoundTest, TheLevelsCuesReachTheKeptPlayer) {
    auto* cues = fx.component<games::rope::RopeSoundCues>("Cues");
    ASSERT_NE(cues, nullptr);
    cues->PlayLevelFail();
    EXPECT_TRUE(playing());
    // Outlasts the 1 s fail clip; the silence checked next proves that the later sound comes from
    // the drag.
    seconds(1.1f);
    EXPECT_FALSE(playing());
    // A drag of the turned object plays the turning sound.
    auto* turned = fx.component<games::rope::RotateObject>("Turned");
    fx.input().pointerDown({200, 200});
    // The press is held still for eight frames before the move, to get past the hold threshold
    // that precedes a drag.
    fx.frames(8);
    fx.input().pointerMove({200, 260});
    fx.frames(1);
    ASSERT_TRUE(turned->dragging);
    fx.frames(1);
    EXPECT_TRUE(playing());
}

}  // namespace
