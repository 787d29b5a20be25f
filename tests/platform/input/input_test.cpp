// The input snapshot: edges once per frame, touches with phases, axes, keys, scripted input.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

using namespace engine;

namespace {

// Checks that pointer, touch, key and scripted events turn into per-frame state. The fixture
// registers one Input with a fresh engine for each test; tests queue events on it, step a frame of
// 1/60 s, then read the snapshot. Events must come before the frame that is to show them, and
// edges must be read before the next frame clears them. The last test needs no engine and checks
// only the script parser's errors.
struct InputTest : ::testing::Test {
    Engine engine;
    Input* input = nullptr;
    void SetUp() override {
        // The service is handed over as a unique_ptr, so this plain pointer is only borrowed from
        // the engine.
        input = &engine.addService(std::make_unique<Input>());
        engine.addSubsystem(input, 0);
    }
    void frame() { engine.frame(1.0f / 60.0f); }
};

TEST_F(InputTest, PointerEdgesLastOneFrameAndTheMouseIsTouchZero) {
    input->pointerDown({100, 200});
    frame();
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_TRUE(input->pointerHeld());
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Began);
    input->pointerMove({110, 190});
    frame();
    EXPECT_FALSE(input->pointerPressed());
    EXPECT_EQ(input->pointerDelta(), Vec2(10, -10));
    // The axis is the frame's pixel delta scaled by 0.1: x goes from 100 to 110, so 10 pixels read
    // as 1.0.
    EXPECT_FLOAT_EQ(input->axis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input->axis("Mouse Y"), -1.0f);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->touch(0).deltaPosition, Vec2(10, -10));
    frame();
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(input->axis("Mouse X"), 0.0f);
    input->pointerUp();
    frame();
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_FALSE(input->pointerHeld());
    // A lifted touch stays listed for one frame as Ended, so touchCount reaches 0 only a frame
    // later.
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Ended);
    frame();
    EXPECT_FALSE(input->pointerReleased());
    EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(InputTest, DownAndUpInOneFrameGiveBothEdges) {
    input->pointerDown({5, 5});
    input->pointerUp({5, 5});
    frame();
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_FALSE(input->pointerHeld());
}

TEST_F(InputTest, KeysByName) {
    input->tapKey("b");
    frame();
    EXPECT_TRUE(input->keyPressed("b"));
    EXPECT_FALSE(input->keyPressed("Space"));
    frame();
    EXPECT_FALSE(input->keyPressed("b"));
    // A tap is spread over two frames, press then release, unlike the pointer's down and up above,
    // which share one.
    EXPECT_TRUE(input->keyReleased("b"));
}

TEST_F(InputTest, ScriptDrivesTimedEvents) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.parse("# a tap and a key\n0.05 down 50% 50%\n0.1 up\nf10 key Space\n", "s.txt", error)) << error;
    input->addSource(&script);
    bool sawPress = false, sawRelease = false, sawKey = false;
    // Twelve frames cover the last event, the key on frame 10; the release at 0.1 s falls due
    // around frame 6.
    for (int i = 0; i < 12; ++i) {
        frame();
        if (input->pointerPressed()) {
            sawPress = true;
            // 50% of the 540 x 960 screen gives 270, 480.
            EXPECT_EQ(input->pointerPosition(), Vec2(270, 480));
            EXPECT_EQ(engine.time().frameCount, 3) << "t = 0.05 is reached on frame 3";
        }
        // Accumulated because the edge is gone by the next frame.
        sawRelease |= input->pointerReleased();
        if (input->keyPressed("Space")) {
            sawKey = true;
            EXPECT_EQ(engine.time().frameCount, 10);
        }
    }
    EXPECT_TRUE(sawPress && sawRelease && sawKey);
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInputTest, BadLinesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 jump 1 2", "s.txt:1: unknown event 'jump'"},
        {"# ok\nsoon down 1 2", "s.txt:2: expected a time"},
        {"0.1 down 1", "takes 2 arguments"},
        {"0.1 touch 1 wiggle 2 3", "touch phase"},
        {"0.1 move x 2", "expected a number, found 'x'"},
        {"fx up", "frame number"},
    };
    for (const auto& [text, expected] : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.parse(text, "s.txt", error)) << text;
        // Matches a fragment, so most cases leave out the file and line prefix; the second shows
        // that comment lines count towards the line number.
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
