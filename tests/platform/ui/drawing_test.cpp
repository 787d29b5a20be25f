// What the interface hands the 2D overlay: quads in draw order with their tints and fills,
// and text laid out in its rectangle.
#include <cmath>

#include "platform/render/draw2d.h"
#include "platform/render/render_install.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_drawing.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Draws into a recorder of the same size as the fixture's screen, so tests can compare quads,
// texts and clips in pixels.
struct DrawingTest : UiFixture {
    RecordingDraw2D draw{{1080, 1920}};
    void SetUp() override {
        // The base goes first because it creates the engine that installRender needs.
        UiFixture::SetUp();
        installRender(*engine, true);
    }
    // Empties the recorder and draws once, so counts and indexes refer to this drawing alone. It
    // steps no engine frame: a test can change a field and see the effect without time passing.
    void redraw() {
        draw.quads.clear();
        draw.texts.clear();
        draw.clips.clear();
        draw.clipDepth = 0;
        drawInterface(*engine, draw, INT_MIN, INT_MAX);
    }
    // Makes a sprite of w by h pixels with every byte 255. At four bytes a pixel, 64 by 32 takes
    // 8192 bytes.
    static std::shared_ptr<Sprite> sprite(int w, int h) {
        return Sprite::fromTexture(
            std::make_shared<Texture>(w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4), 255)));
    }
};

// The position is the quad's lower-left corner, with y growing upwards, so an element centred at
// (540, 960) and 200 by 100 pixels in size is expected at (440, 910).
void expectQuad(const Quad2D& q, float x, float y, float w, float h) {
    EXPECT_NEAR(q.position.x, x, 1e-3f);
    EXPECT_NEAR(q.position.y, y, 1e-3f);
    EXPECT_NEAR(q.size.x, w, 1e-3f);
    EXPECT_NEAR(q.size.y, h, 1e-3f);
}

}  // namespace

TEST_F(DrawingTest, CanvasesAndElementsDrawInOrderWithButtonTints) {
    open(R"(
object "Front" {
    Canvas { sortingOrder = 1 }
    object "Top" { RectTransform { sizeDelta = (10, 10) }  Image { color = #ff0000 } }
}
object "Back" {
    Canvas { }
    object "Panel" {
        RectTransform { sizeDelta = (100, 50) }
        Image { color = #808080 }
        object "Hidden" { active = false  RectTransform { }  Image { } }
        object "Play" {
            RectTransform { anchoredPosition = (0, -100)  sizeDelta = (80, 40) }
            Image { color = #ffffff }
            Button { pressedColor = #00ff00 }
        }
    }
}
)");
    redraw();
    // The scene has four images, but the inactive Hidden yields no quad.
    ASSERT_EQ(draw.quads.size(), 3u);
    expectQuad(draw.quads[0], 540 - 100, 960 - 50, 200, 100);      // Panel: canvas units are 2 pixels
    expectQuad(draw.quads[1], 540 - 80, 960 - 200 - 40, 160, 80);  // Play, below it
    expectQuad(draw.quads[2], 530, 950, 20, 20);                   // the canvas of higher sorting order comes last
    EXPECT_EQ(draw.quads[2].color, Color(1, 0, 0, 1));

    // This is Play's centre: 100 units below the middle of the panel is 200 pixels, and 960 - 200
    // = 760.
    input->pointerDown({540, 760});
    frames();
    redraw();
    // Play's own image is white, so the pressed colour comes through unchanged.
    EXPECT_EQ(draw.quads[1].color, Color(0, 1, 0, 1)) << "a pressed button tints its image";
    // The pointer is still down on Play, so this also shows that the disabled look wins over the
    // pressed one.
    get<Button>("Back/Panel/Play")->interactable = false;
    redraw();
    EXPECT_EQ(draw.quads[1].color, get<Button>("Back/Panel/Play")->disabledColor);
    object("Back/Panel")->setActive(false);
    redraw();
    // Hiding Panel takes its child Play with it, which leaves only the image of the other canvas.
    EXPECT_EQ(draw.quads.size(), 1u);
}

TEST_F(DrawingTest, BarFillsCropTheQuadAndItsPicture) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "H" { RectTransform { sizeDelta = (100, 50) }  Image { type = Filled  fillMethod = Horizontal  fillOrigin = 1  fillAmount = 0.25 } }
    object "V" { RectTransform { sizeDelta = (100, 50) }  Image { type = Filled  fillMethod = Vertical  fillAmount = 0.5 } }
}
)");
    // Only H gets a sprite; V stays a plain colour and must still be cropped.
    get<UiImage>("Canvas/H")->sprite = sprite(64, 32);
    redraw();
    ASSERT_EQ(draw.quads.size(), 2u);
    // The full bar is 200 pixels wide from x 440. A quarter is 50 pixels, and with fillOrigin 1 it
    // is kept at the right end, from 590 to 640.
    expectQuad(draw.quads[0], 440 + 150, 910, 50, 100);  // the right quarter
    // The picture is cropped by the same share as the quad, so u runs from 0.75 to 1 and the
    // sprite is not squeezed into the smaller bar.
    EXPECT_NEAR(draw.quads[0].uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(draw.quads[0].uv.z, 1.0f, 1e-5f);
    EXPECT_NE(draw.quads[0].texture, nullptr);
    expectQuad(draw.quads[1], 440, 910, 200, 50);  // the lower half
    EXPECT_NEAR(draw.quads[1].uv.w, 0.5f, 1e-5f);

    get<UiImage>("Canvas/V")->setFillAmount(0);
    redraw();
    EXPECT_EQ(draw.quads.size(), 1u) << "an empty fill draws nothing";
}

TEST_F(DrawingTest, RadialFillsCoverTheirShareOfThePie) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "Timer" { RectTransform { sizeDelta = (100, 100) }  Image { type = Filled  fillMethod = Radial360 } }
}
)");
    auto* image = get<UiImage>("Canvas/Timer");
    // The timer is a 200-pixel square with x from 440 to 640, so minX and maxX tell which half the
    // fill may use. In these cases origin 0 is the bottom, 1 the right and 2 the top.
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        float minX, maxX;  // where the clips may lie
    };
    const Case cases[] = {
        {0.5f, 0, true, 440, 540},                               // from the bottom, clockwise: the left half
        {0.5f, 0, false, 540, 640},                              // anticlockwise: the right half
        {0.25f, 1, true, 540, 640},                              // from the right, clockwise: the lower right quarter
        {0.625f, 0, true, 440, 640}, {0.1f, 2, true, 540, 640},  // a sliver from the top towards the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " from " + std::to_string(c.origin));
        image->setFillAmount(c.amount);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        redraw();
        // A partial pie is the image drawn once through each of several clip rectangles. If
        // nothing at all were drawn the two counts would match, but the area check below would
        // fail.
        ASSERT_EQ(draw.quads.size(), draw.clips.size()) << "one quad per clip";
        float area = 0;
        for (const Rect2D& r : draw.clips) {
            area += r.width * r.height;
            EXPECT_GE(r.x, c.minX - 1e-3f);
            EXPECT_LE(r.x + r.width, c.maxX + 1e-3f);
        }
        // Summing the clip areas also catches overlaps, which would count twice. The margin is
        // needed because clips are upright rectangles along a slanted edge, and because a tenth of
        // a turn cuts only about 0.091 of a square.
        EXPECT_NEAR(area / (200 * 200), c.amount, 0.02f);
        // Each clip that was pushed must be popped again, or it would crop whatever is drawn next.
        EXPECT_EQ(draw.clipDepth, 0);
    }
    image->setFillAmount(1);
    redraw();
    EXPECT_EQ(draw.quads.size(), 1u);
    EXPECT_TRUE(draw.clips.empty()) << "a full pie is the plain quad";
}

TEST_F(DrawingTest, TextIsWrappedAlignedAndBestFitInItsRectangle) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "Note" {
        RectTransform { sizeDelta = (100, 200) }
        Text { text = "one two three four five"  fontSize = 20  alignment = UpperRight }
    }
    object "Title" {
        RectTransform { anchoredPosition = (0, 300)  sizeDelta = (200, 40) }
        Text { text = "CONGRATULATIONS"  bestFit = true  minFontSize = 5  maxFontSize = 80  alignment = MiddleCenter }
    }
}
)");
    redraw();
    const UiRect note{440, 760, 200, 400}, title{340, 1560, 400, 80};
    std::vector<RecordingDraw2D::TextCall> noteLines, titleLines;
    // Note's rectangle ends at y 1160 and Title is centred on y 1560, so a line's height on the
    // screen tells which label it came from.
    for (const auto& t : draw.texts) (t.lowerLeft.y > 1400 ? titleLines : noteLines).push_back(t);
    ASSERT_GT(noteLines.size(), 1u) << "wrapped at the rectangle's width";
    std::string joined;
    for (const auto& t : noteLines) {
        Vec2 size = draw.measureText(t.text, t.style);
        EXPECT_FLOAT_EQ(t.style.size, 40) << "20 units at 2 pixels each";
        EXPECT_LE(size.x, note.width + 0.5f) << t.text;
        EXPECT_NEAR(t.lowerLeft.x + size.x, note.x + note.width, 0.01f) << "right-aligned";
        joined += (joined.empty() ? "" : " ") + t.text;
    }
    // Joining the lines with single spaces must give back the whole string: wrapping breaks at the
    // spaces and loses, repeats or reorders no word.
    EXPECT_EQ(joined, "one two three four five");
    // The first recorded line has to be the top one, and its upper edge meets the top of the
    // rectangle because the alignment is UpperRight.
    EXPECT_NEAR(noteLines[0].lowerLeft.y + draw.measureText("Ag", noteLines[0].style).y, note.y + note.height, 0.01f);

    ASSERT_EQ(titleLines.size(), 1u);
    const auto& t = titleLines[0];
    Vec2 size = draw.measureText(t.text, t.style);
    EXPECT_LE(size.x, title.width + 0.5f);
    EXPECT_LE(size.y, title.height + 0.5f);
    TextStyle bigger = t.style;
    // The recorded size is in pixels and a unit is 2 pixels, hence 2 * 2. Growing the text by that
    // much must overflow the width or the height, which pins the chosen size to within two units
    // of the largest that fits.
    bigger.size += 2 * 2;  // two units more
    Vec2 grown = draw.measureText(t.text, bigger);
    EXPECT_TRUE(grown.x > title.width + 0.5f || grown.y > title.height + 0.5f) << "the largest size that fits";
    EXPECT_NEAR(t.lowerLeft.x + size.x * 0.5f, title.center().x, 0.01f);

    // Laid out again only when something it depends on changed.
    auto* label = get<Text>("Canvas/Title");
    // Taken by value, so the later redraw cannot change what it is compared with.
    const TextLayout::Key before = label->layoutCache().key;
    redraw();
    EXPECT_TRUE(label->layoutCache().key == before);
    label->setText("WIN");
    redraw();
    // The new string raised the label's version, and the cached layout must carry that version
    // once redrawn.
    EXPECT_EQ(label->layoutCache().key.version, label->version());
}

TEST_F(DrawingTest, TheOverlayPassDrawsAfterTheFirstFrameAndNativeSizeFollowsTheSprite) {
    open(R"(
object "Canvas" {
    Canvas { }
    object "Logo" { RectTransform { }  Image { } }
}
)");
    auto* overlay = engine->service<Overlay2D>();
    ASSERT_NE(overlay, nullptr);
    frames();
    RecordingDraw2D recorder({1080, 1920});
    overlay->run(recorder);
    ASSERT_EQ(recorder.quads.size(), 2u) << "the image, then the veil of the scene's fade over it";
    // The frame stepped above has already moved the fade on, so the veil is no longer fully
    // opaque.
    EXPECT_LT(recorder.quads[1].color.a, 1.0f);

    auto* logo = get<UiImage>("Canvas/Logo");
    logo->sprite = sprite(64, 32);
    logo->setNativeSize();
    EXPECT_EQ(get<RectTransform>("Canvas/Logo")->size(), Vec2(64, 32));
    logo->sprite->pixelsPerUnit = 200;
    logo->setNativeSize();
    // At 200 pixels per unit the same 64 by 32 sprite takes 32 by 16 units.
    EXPECT_EQ(get<RectTransform>("Canvas/Logo")->size(), Vec2(32, 16));
}
