/*
 * Draws the test adverts that sdk_ reports as showing: a banner strip along the bottom, and a
 * full-screen card with a title, a countdown and a close button. Both frame entry points build the
 * objects if the root is missing, then copy the state of sdk_ onto them. Input flows the other way
 * and is read only in coveredFrame: a close is passed to sdk_, and the overlay keeps no record of
 * its own of what is showing.
 */
#include "ads/test_ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_drawing.h"

namespace ads {

namespace {

// Above every canvas of the game.
constexpr int kSortingOrder = engine::kSystemCanvasOrder;  // over celebrations and fades

// Where the two anchors are equal, `size` is the element's own size; where they differ, it is
// added to the span between them, so a zero size fills that span.
engine::GameObject* element(engine::Engine& engine, const char* name, engine::GameObject* parent, engine::Vec2 anchorMin,
                            engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* o = engine.createObject(name, parent);
    auto* rt = o->addComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

engine::GameObject* panel(engine::Engine& engine, const char* name, engine::GameObject* parent, engine::Vec2 anchorMin,
                          engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size, engine::Color colour) {
    engine::GameObject* o = element(engine, name, parent, anchorMin, anchorMax, position, size);
    auto* image = o->addComponent<engine::UiImage>();
    image->color = colour;
    image->raycastTarget = true;  // an advert takes the pointer: nothing under it is pressed
    return o;
}

engine::Text* label(engine::Engine& engine, engine::GameObject* parent, const std::string& text, int fontSize,
                    engine::Color colour) {
    // Anchored to the parent's opposite corners with zero size, the text box covers the parent and
    // the text sits in its middle.
    engine::GameObject* o = element(engine, "Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = o->addComponent<engine::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

// Does nothing when the handle's object is gone.
void show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void TestAdOverlay::build(engine::Engine& engine) {
    const engine::Color dark{0.12f, 0.12f, 0.14f, 1}, light{0.96f, 0.96f, 0.96f, 1}, accent{1, 0.83f, 0.3f, 1};
    engine::GameObject* root = engine.createObject("TestAdOverlay");
    // Kept across scene changes, so the handles stored below stay valid and the overlay is not
    // built again for each scene.
    engine.makePersistent(root);
    auto* canvas = root->addComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The banner's strip is the screen's inset itself; the card covers everything.
    canvas->fitSafeArea = false;
    root_ = root;

    const float bannerHeight = sdk_.config().bannerHeight;
    // The position is that of the strip's centre, so half the height rests it on the bottom edge:
    // a height of 100 puts the centre at 50 and the strip from 0 to 100.
    engine::GameObject* banner = panel(engine, "Banner", root, {0, 0}, {1, 0}, {0, bannerHeight / 2}, {0, bannerHeight}, dark);
    label(engine, banner, "TEST AD  -  banner", 28, accent);
    banner_ = banner;

    // The see-through backdrop takes the pointer over the whole screen, not just over the face in
    // the middle.
    engine::GameObject* card = panel(engine, "Card", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.8f});
    engine::GameObject* face = panel(engine, "Face", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 620}, dark);
    // The title fills the upper half of the face and the countdown the lower half.
    engine::GameObject* title = element(engine, "Title", face, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    cardTitle_ = label(engine, title, "TEST AD", 44, accent);
    engine::GameObject* count = element(engine, "Countdown", face, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    countdown_ = label(engine, count, "", 36, light);
    // The centre lies 44 in from the face's top right corner and half the button is 32, which
    // leaves a margin of 12 on both sides.
    engine::GameObject* close = panel(engine, "Close", face, {1, 1}, {1, 1}, {-44, -44}, {64, 64}, light);
    label(engine, close, "X", 36, dark);
    card_ = card;
    closeButton_ = close;
}

void TestAdOverlay::beginFrame(engine::Engine& engine) {
    if (!root_) build(engine);
    refresh(engine);
}

void TestAdOverlay::coveredFrame(engine::Engine& engine, float) {
    if (!root_) build(engine);
    // Input goes before the refresh, so the refresh reads the state of sdk_ after any close made
    // in this frame.
    handleCardInput(engine);
    refresh(engine);
}

void TestAdOverlay::handleCardInput(engine::Engine& engine) {
    const auto* input = engine.service<engine::Input>();
    if (!input || !sdk_.cardShown()) return;
    if (input->keyPressed("Escape")) {
        sdk_.pressClose();  // nothing until the close button shows
        return;
    }
    engine::GameObject* close = closeButton_.get();
    auto* rect = close ? close->getComponent<engine::RectTransform>() : nullptr;
    // A hidden button never counts as hit, even with the pointer over its place.
    const bool over = rect && sdk_.closeButtonShown() && rect->containsScreenPoint(input->pointerPosition());
    // A close needs both the press and the release on the button: pressing elsewhere and sliding
    // onto it does nothing, nor does sliding off before letting go. The press is tested first, so
    // a tap that starts and ends within one frame still counts.
    if (input->pointerPressed()) closeArmed_ = over;
    if (input->pointerReleased()) {
        if (closeArmed_ && over) sdk_.pressClose();
        closeArmed_ = false;
    }
}

void TestAdOverlay::refresh(engine::Engine&) {
    show(banner_, sdk_.bannerShown());
    auto card = sdk_.cardShown();
    show(card_, card.has_value());
    // With no card the title and countdown keep their old text; they are hidden along with the
    // card, their ancestor.
    if (!card) return;
    bool rewarded = *card == engine::AdFormat::RewardedVideo;
    if (auto* title = cardTitle_.get()) title->setText(rewarded ? "TEST AD\nrewarded video" : "TEST AD\ninterstitial");
    if (auto* countdown = countdown_.get()) {
        double left = sdk_.countdownLeft();
        // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, never 0. At zero,
        // and for an interstitial, the text is empty.
        countdown->setText(rewarded && left > 0 ? "reward in " + std::to_string(static_cast<int>(std::ceil(left))) : "");
    }
    show(closeButton_, sdk_.closeButtonShown());
}

}  // namespace ads
