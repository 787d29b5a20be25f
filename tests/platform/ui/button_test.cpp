// Clicks: what counts as one, which button gets it, and that game rules still see the pointer.
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using ui_test::Probe;
using ui_test::UiFixture;

namespace {

// Screen 1080x1920 at scale 2: "Back" covers the screen, "Front" is 400x200 px at the centre.
const char* kTwoButtons = R"(
object "Canvas" {
    Canvas { }
    object "Back" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Button { onClick = [@Log -> Probe.Hit("back")] }
    }
    object "Front" {
        RectTransform { sizeDelta = (200, 100) }
        Button { onClick = [@Log -> Probe.Hit("front")] }
    }
}
object "Log" { Probe { } }
)";
// Front's 200 by 100 units become 400 by 200 pixels, so it spans x 340 to 740 and y 860 to 1060.
// The centre therefore lies over both buttons and the corner over Back alone.
const Vec2 kCentre{540, 960};
const Vec2 kCorner{50, 50};

using Hits = std::vector<std::string>;

}  // namespace

TEST_F(UiFixture, ClickRunsBoundCallsAndListenersAndLeavesThePointerToTheGame) {
    open(kTwoButtons);
    auto* probe = get<Probe>("Log");
    int listened = 0;
    get<Button>("Canvas/Front")->addListener([&] { ++listened; });
    frames();
    tap(kCentre);
    EXPECT_EQ(probe->hits, Hits{"front"}) << "the top-most button takes the click, not the one below";
    EXPECT_EQ(listened, 1);
    // A tap steps one frame after the down and one after the up, so the probe sees the press and
    // the release in separate updates and each count grows by one.
    EXPECT_EQ(probe->pressedFrames, 1) << "a press over a button is still a press for game rules";
    EXPECT_EQ(probe->releasedFrames, 1);
    tap(kCorner);
    EXPECT_EQ(probe->hits, (Hits{"front", "back"}));
}

TEST_F(UiFixture, ButtonsThatCannotBePressedIgnoreClicksAndDoNotBlock) {
    struct Case {
        const char* name;
        void (*change)(GameObject& front);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"not interactable", [](GameObject& f) { f.getComponent<Button>()->interactable = false; }},
        {"object hidden", [](GameObject& f) { f.setActive(false); }},
        {"component disabled", [](GameObject& f) { f.getComponent<Button>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once. Calling it again gives each case a fresh engine, so
        // the change made to Front and the probe's counts do not carry over into the next case.
        SetUp();
        open(kTwoButtons);
        c.change(*object("Canvas/Front"));
        frames();
        tap(kCentre);
        // The exact list shows two things: Front did not react, and it let the click through to
        // Back instead of swallowing it.
        EXPECT_EQ(get<Probe>("Log")->hits, Hits{"back"});
        EXPECT_EQ(get<Probe>("Log")->pressedFrames, 1);
    }
}

TEST_F(UiFixture, AClickNeedsDownAndUpOverTheSameButton) {
    open(kTwoButtons);
    auto* probe = get<Probe>("Log");
    frames();
    // Down on the front button, up elsewhere: nothing.
    input->pointerDown(kCentre);
    frames();
    input->pointerMove(kCorner);
    frames();
    input->pointerUp(kCorner);
    frames();
    // The release happened over Back, yet Back gets no click either, because the press began on
    // Front.
    EXPECT_TRUE(probe->hits.empty());
    // Down elsewhere, up on it: nothing either.
    input->pointerDown(kCorner);
    frames();
    input->pointerUp(kCentre);
    frames();
    EXPECT_TRUE(probe->hits.empty());
    // Made non-interactable while held: no click.
    input->pointerDown(kCentre);
    frames();
    // The press was taken in the frame above while Front was still interactable, so this tests the
    // check made at release.
    get<Button>("Canvas/Front")->interactable = false;
    input->pointerUp(kCentre);
    frames();
    EXPECT_TRUE(probe->hits.empty());
    // Down and up within one frame still clicks.
    get<Button>("Canvas/Front")->interactable = true;
    // No frame runs between the two calls, so both edges have to be handled by the single frame
    // that follows.
    input->pointerDown(kCentre);
    input->pointerUp(kCentre);
    frames();
    EXPECT_EQ(probe->hits, Hits{"front"});
}

TEST_F(UiFixture, DrawOrderDecidesWhoIsOnTop) {
    open(R"(
object "Low" {
    Canvas { sortingOrder = 5 }
    object "A" { RectTransform { }  Button { onClick = [@Log -> Probe.Hit("low")] } }
}
object "High" {
    Canvas { sortingOrder = 0 }
    object "B" { RectTransform { }  Button { onClick = [@Log -> Probe.Hit("high")] } }
    object "Cover" {
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { raycastTarget = false }
    }
}
object "Log" { Probe { } }
)");
    auto* probe = get<Probe>("Log");
    frames();
    tap(kCentre);
    // Both canvases have a button under the centre. Low comes first in the scene but has order 5
    // against 0, so sorting order outranks scene order.
    EXPECT_EQ(probe->hits, Hits{"low"}) << "the canvas with the higher sorting order draws last";

    // Now -1 is below High's 0, so the same tap reaches the other button. Cover does not take it,
    // since its raycastTarget is still false.
    get<Canvas>("Low")->sortingOrder = -1;
    tap(kCentre);
    EXPECT_EQ(probe->hits, (Hits{"low", "high"}));

    // A blocking image drawn after the button takes the pointer where it covers it.
    get<UiImage>("High/Cover")->raycastTarget = true;
    // Cover spans the right half of the screen, x 540 to 1080. The tap at x 590 lands on it and
    // adds no hit; the one at x 490 misses it and reaches B, so two taps add one "high".
    tap({kCentre.x + 50, kCentre.y});
    tap({kCentre.x - 50, kCentre.y});
    EXPECT_EQ(probe->hits, (Hits{"low", "high", "high"}));
    // Low's button is under this point too, so the image blocks the canvas below as well as its
    // own.
    EXPECT_EQ(engine->service<UiSystem>()->buttonAt({kCentre.x + 50, kCentre.y}), nullptr);
}

TEST_F(UiFixture, PressedAndDisabledLooks) {
    open(kTwoButtons);
    auto* front = get<Button>("Canvas/Front");
    frames();
    EXPECT_EQ(front->state(), ButtonState::Normal);
    input->pointerDown(kCentre);
    frames();
    EXPECT_EQ(front->state(), ButtonState::Pressed);
    EXPECT_EQ(front->tint(), front->pressedColor);
    EXPECT_EQ(get<Button>("Canvas/Back")->state(), ButtonState::Normal);
    input->pointerMove(kCorner);
    frames();
    EXPECT_EQ(front->state(), ButtonState::Normal) << "dragged off, it no longer looks pressed";
    // The press still belongs to Front while the pointer is held, so coming back over it restores
    // the pressed look without a new press.
    input->pointerMove(kCentre);
    frames();
    EXPECT_EQ(front->state(), ButtonState::Pressed);
    input->pointerUp(kCentre);
    frames();
    EXPECT_EQ(front->state(), ButtonState::Normal);
    front->interactable = false;
    // No frame runs after the field changes: the state has to follow interactable at once.
    EXPECT_EQ(front->state(), ButtonState::Disabled);
    EXPECT_EQ(front->tint(), front->disabledColor);
}

TEST_F(UiFixture, AClickMayDestroyItsOwnButton) {
    open(kTwoButtons);
    GameObject* front = object("Canvas/Front");
    // The listener destroys the object whose click is still being handled. Afterwards the test
    // looks the button up by path and leaves the raw pointer alone.
    front->getComponent<Button>()->addListener([this, front] { engine->destroy(front); });
    frames();
    tap(kCentre);
    frames();
    EXPECT_EQ(engine->find("Canvas/Front"), nullptr);
    tap(kCentre);
    // "front" was recorded by the same click that destroyed the button, and the second tap falls
    // through to Back.
    EXPECT_EQ(get<Probe>("Log")->hits, (Hits{"front", "back"}));
}
