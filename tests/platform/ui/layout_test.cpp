// Canvas scaling, rectangles placed through the parent chain, and the component fields that
// scene files set.
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_events.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Takes the lower-left corner and the size in screen pixels, with y growing upwards.
void expectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST_F(UiFixture, CanvasScaleFollowsWidthHeightOrBlend) {
    struct Case {
        int width, height;
        // A negative match only selects the mode in this table; the loop turns it into Expand.
        float match, scale;  // match below 0: Expand
    };
    // The expected values follow from the 540 by 960 reference. At 1080 by 960 the width ratio is
    // 2 and the height ratio 1: match 0 takes the first, match 1 the second, and 0.5 gives the
    // square root of 2 * 1, about 1.414, where a plain average would give 1.5. Expand takes the
    // smaller ratio, so 1080 by 2340 gives 2 and not 2.44.
    const Case cases[] = {
        {1080, 1920, 0.0f, 2.0f},
        {1080, 1920, 1.0f, 2.0f},  // same shape: any match
        {1080, 960, 0.0f, 2.0f},
        {1080, 960, 1.0f, 1.0f},             // wider screen
        {1080, 960, 0.5f, std::sqrt(2.0f)},  // blended on a log scale
        {540, 1920, 0.5f, std::sqrt(2.0f)},
        {1080, 960, -1, 1.0f},
        {540, 1920, -1, 1.0f},  // Expand: the reference fits whole
        {720, 960, -1, 1.0f},
        {1080, 2340, -1, 2.0f},
    };
    auto* canvas = engine->createObject("Canvas")->addComponent<Canvas>();
    for (const Case& c : cases) {
        // The screen is changed in place and no frame is stepped, so the scale must be worked out
        // from the current size when it is asked for.
        engine->screen().width = c.width;
        engine->screen().height = c.height;
        canvas->scaleMode = c.match < 0 ? CanvasScaleMode::Expand : CanvasScaleMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // Whatever the scale, the canvas must still cover the screen exactly: its size in units
        // shrinks as the scale grows.
        UiRect whole = canvas->frame().screenBounds();
        EXPECT_NEAR(whole.width, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(whole.height, static_cast<float>(c.height), 1e-2f);
    }
}

// A canvas lays out inside the screen minus its insets: an element anchored to the bottom rises
// above a banner's strip while it shows and comes back when it goes; a canvas that covers the
// game (an advert's own) keeps the whole screen.
TEST_F(UiFixture, CanvasesLayOutInsideTheSafeAreaAndFollowTheBanner) {
    open(R"(
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    object "Bottom" { RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  pivot = (0.5, 0)  sizeDelta = (200, 60) } }
    object "Top" { RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  pivot = (0.5, 1)  sizeDelta = (200, 60) } }
}
object "Cover" {
    Canvas { fitSafeArea = false }
    object "Strip" { RectTransform { anchorMin = (0, 0)  anchorMax = (1, 0)  pivot = (0.5, 0)  sizeDelta = (0, 84) } }
}
)");
    // Looks the element up and asks for its rectangle anew on each call, so every check sees the
    // screen as it is at that moment, without stepping a frame.
    auto rect = [&](const char* path) { return engine->find(path)->getComponent<RectTransform>()->screenRect(); };
    engine->screen() = {1080, 2340};
    EXPECT_NEAR(rect("Canvas/Bottom").y, 0, 1e-3f);
    engine->screen().advertInsets.bottom = 168;
    engine->screen().deviceInsets.top = 90;  // a notch
    EXPECT_NEAR(rect("Canvas/Bottom").y, 168, 1e-3f) << "above the banner";
    // Top hangs from the upper edge of the safe area by its pivot, so its own upper edge is at
    // 2250.
    EXPECT_NEAR(rect("Canvas/Top").y + rect("Canvas/Top").height, 2340 - 90, 1e-3f) << "below the notch";
    // The insets leave 2340 - 168 - 90 = 2082 pixels of height, 2.17 times the reference. The
    // width ratio of 2 is still the smaller one, so 200 units remain 400 pixels.
    EXPECT_NEAR(rect("Canvas/Bottom").width, 400, 1e-3f) << "room to spare: the scale stays";
    // Cover ignores the insets: its strip starts at the very bottom and is 84 units, or 168
    // pixels, high, just the space the banner takes.
    EXPECT_EQ(rect("Cover/Strip"), (UiRect{0, 0, 1080, 168}));
    // Assigning a whole new screen also clears the insets set above, so only the bottom one set
    // next counts.
    engine->screen() = {540, 960};
    engine->screen().advertInsets.bottom = 84;
    EXPECT_NEAR(rect("Canvas/Bottom").y, 84, 1e-3f);
    // Of 960 pixels 876 are left, a height ratio of 0.9125 against a width ratio of 1. The smaller
    // one wins, and 200 units become 182.5 pixels.
    EXPECT_NEAR(rect("Canvas/Bottom").width, 200 * 876.0f / 960.0f, 1e-2f) << "a short screen shrinks the layout to fit";
    engine->screen().advertInsets.bottom = 0;
    EXPECT_NEAR(rect("Canvas/Bottom").y, 0, 1e-3f) << "back when the banner hides";
}

TEST_F(UiFixture, RectsComeFromAnchorsPivotsAndTheParentChain) {
    open(R"(
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    object "Panel" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-40, -40) }
        object "Corner" {
            RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  pivot = (1, 1)  sizeDelta = (100, 50)  anchoredPosition = (-10, -20) }
        }
        object "Bar" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 0)  pivot = (0.5, 0)  sizeDelta = (0, 30) }
        }
        object "Group" {
            position = (50, 0, 0)
            scale = (2, 2, 1)
            object "Plain" {
                object "Dot" { RectTransform { sizeDelta = (10, 10)  anchoredPosition = (5, 0) } }
            }
        }
    }
}
)");
    // Canvas units are 2 pixels; the panel is inset by 20 units on each side.
    expectRect(get<RectTransform>("Canvas/Panel")->screenRect(), 40, 40, 1000, 1840);
    // The panel's upper right corner is at (1040, 1880). The offset moves the pivot 20 pixels left
    // and 40 down, and as the pivot is the element's own upper right corner, the full 200 by 100
    // is then taken off.
    expectRect(get<RectTransform>("Canvas/Panel/Corner")->screenRect(), 1040 - 20 - 200, 1880 - 40 - 100, 200, 100);
    expectRect(get<RectTransform>("Canvas/Panel/Bar")->screenRect(), 40, 40, 1000, 60);
    // The bar's anchors span the panel's width, so a sizeDelta of 0 means as wide as the parent:
    // 1000 pixels, which size() reports as 500 canvas units.
    EXPECT_NEAR(get<RectTransform>("Canvas/Panel/Bar")->size().x, 500, 1e-3f);
    // Group and Plain have no RectTransform: they pass the panel's frame on unchanged (Group's
    // offset and scale place nothing), so Dot sits 5 units right of the panel's centre.
    expectRect(get<RectTransform>("Canvas/Panel/Group/Plain/Dot")->screenRect(), 540, 950, 20, 20);

    auto* corner = get<RectTransform>("Canvas/Panel/Corner");
    // Corner's two anchors coincide, so the parent adds nothing to its size and the result must be
    // exactly what was set.
    corner->setSize({60, 60});
    EXPECT_NEAR(corner->size().x, 60, 1e-4f);
    EXPECT_NEAR(corner->size().y, 60, 1e-4f);
}

// Label's pivot lands at (560, 970). Its 100 units become 400 pixels, doubled once by the canvas
// and once by its own scale, while the height is doubled only by the canvas. Child sits at the
// scaled right edge, x 560 + 400 = 960, and inherits the stretch: 10 by 10 units become 40 by 20
// pixels.
TEST_F(UiFixture, TransformOffsetsScalesAndTurnsAboutThePivot) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "Label" {
        position = (10, 5, 0)
        scale = (2, 1, 1)
        RectTransform { sizeDelta = (100, 20)  pivot = (0, 0.5) }
        object "Child" { RectTransform { anchorMin = (1, 0.5)  anchorMax = (1, 0.5)  sizeDelta = (10, 10) } }
    }
    object "Turned" {
        rotation = (0, 0, 90)
        RectTransform { sizeDelta = (200, 20) }
    }
}
)");
    // Pivot at the left edge, 10 units right and 5 up of the centre, twice as wide.
    expectRect(get<RectTransform>("Canvas/Label")->screenRect(), 540 + 20, 960 + 10 - 20, 400, 40);
    // The child's anchor is the label's right edge, itself scaled by the label.
    expectRect(get<RectTransform>("Canvas/Label/Child")->screenRect(), 960 - 20, 960, 40, 20);

    auto* turned = get<RectTransform>("Canvas/Turned");
    // A quarter turn about the centre swaps the sides: 400 by 40 pixels lying flat become 40 by
    // 400 standing up.
    expectRect(turned->screenRect(), 540 - 20, 960 - 200, 40, 400);
    EXPECT_TRUE(turned->containsScreenPoint({540, 960 + 150}));
    // This point would be inside the bar if it were not turned, so the hit test has to take the
    // rotation into account.
    EXPECT_FALSE(turned->containsScreenPoint({540 + 150, 960}));
}

// The values are chosen to show that each one was read from the file, and one of them, a
// fillAmount of 1.5, lies out of range on purpose.
TEST_F(UiFixture, SceneFilesSetEveryComponentsFields) {
    open(R"(
object "Canvas" {
    Canvas { referenceResolution = (1080, 1920)  matchWidthOrHeight = 1  sortingOrder = 3 }
    object "Score" {
        RectTransform { }
        Text { text = "12"  fontSize = 40  color = #ff0000  alignment = MiddleCenter  bestFit = true  minFontSize = 8  maxFontSize = 60  lineSpacing = 1.5 }
    }
    object "Bar" {
        RectTransform { }
        Image { color = #00ff00  type = Filled  fillMethod = Radial360  fillOrigin = 2  fillClockwise = false  fillAmount = 1.5  preserveAspect = true  raycastTarget = true }
    }
    object "Play" {
        RectTransform { }
        Button { interactable = false  onClick = [@Log -> Probe.Hit("play")]  pressedColor = #808080 }
        SceneEvents { onEnable = [@Log -> Probe.Hit("shown")]  delay = 0.5  everyEnable = true }
    }
}
object "Log" { Probe { } }
)");
    auto* canvas = get<Canvas>("Canvas");
    EXPECT_EQ(canvas->referenceResolution, Vec2(1080, 1920));
    EXPECT_EQ(canvas->matchWidthOrHeight, 1);
    EXPECT_EQ(canvas->sortingOrder, 3);
    auto* text = get<Text>("Canvas/Score");
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->color, Color(1, 0, 0, 1));
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->bestFit);
    EXPECT_EQ(text->maxFontSize, 60);
    auto* image = get<UiImage>("Canvas/Bar");
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(image->fillOrigin, 2);
    EXPECT_FALSE(image->fillClockwise);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "clamped";
    // The setter clamps at the lower end as the scene file's value was clamped at the upper one.
    image->setFillAmount(-0.5f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_TRUE(image->raycastTarget);
    auto* button = get<Button>("Canvas/Play");
    EXPECT_FALSE(button->interactable);
    // The bound call is only stored when the scene is read; nothing here clicks the button.
    ASSERT_EQ(button->onClick.size(), 1u);
    // Hex 80 is 128 of 255, about 0.502, so comparing with 0.5 would fail. The alpha left out of
    // the colour becomes 1.
    EXPECT_EQ(button->pressedColor, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    auto* events = get<SceneEvents>("Canvas/Play");
    EXPECT_EQ(events->onEnableCalls.size(), 1u);
    EXPECT_EQ(events->delay, 0.5f);
    EXPECT_TRUE(events->everyEnable);
}

// Needs no screen, input or scene, so it uses a bare engine instead of the fixture.
TEST(UiText, VersionGrowsOnlyWhenTheStringChanges) {
    Engine engine;
    auto* text = engine.createObject("t")->addComponent<Text>();
    // Later checks are relative to this value, so the test does not depend on where the count
    // starts.
    unsigned v0 = text->version();
    text->setText("a");
    text->setText("a");
    EXPECT_EQ(text->version(), v0 + 1);
    text->setText(std::string(100, 'x'));
    // A short string after a long one must replace it entirely. Together with the long one it
    // makes two more changes, hence v0 + 3.
    text->setText("b");
    EXPECT_EQ(text->text(), "b");
    EXPECT_EQ(text->version(), v0 + 3);
}
