/*
 * Computes where interface elements land on the screen. A request climbs the parents until it
 * meets a canvas or runs out of objects, then each RectTransform on the way back down places
 * itself in the frame above it. Frames are not stored, so a moved parent shows at once, but each
 * query costs a walk up the tree.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace engine {

void RectTransform::bind(ClassBinder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .unit("0 to 1")
        .doc("lower left anchor as a part of the parent's rectangle")
        .field("anchorMax", &RectTransform::anchorMax)
        .unit("0 to 1")
        .doc("upper right anchor as a part of the parent's rectangle")
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .unit("pixels")
        .doc("position of the pivot from the anchors, in canvas units")
        .field("sizeDelta", &RectTransform::sizeDelta)
        .unit("pixels")
        .doc("size beyond the distance between the anchors, in canvas units")
        .field("pivot", &RectTransform::pivot)
        .unit("0 to 1")
        .doc("the point of the rectangle it is placed and scaled by");
}

namespace {

// One unit is one pixel here, the starting frame for objects outside every canvas.
UiFrame screenFrame(const Engine& engine) {
    return {{0, 0, static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)}, {}};
}

// The turn about z of a rotation, read from where it takes the x axis.
float turnAboutZ(const Quat& q) {
    Vec3 x = q * Vec3::right();
    return std::atan2(x.y, x.x) * kRad2Deg;
}

}  // namespace

// In a 540x960 parent at the origin, the default anchors meet at (270, 480), the span is 0 and the
// size is sizeDelta, 100x100. With x anchors 0 and 1 and a sizeDelta.x of -40, the width is 540 -
// 40 = 500.
UiFrame placeInFrame(const RectTransform& rt, const UiFrame& parent) {
    const UiRect& pr = parent.local;
    Vec2 lo{pr.x + pr.width * rt.anchorMin.x, pr.y + pr.height * rt.anchorMin.y};
    Vec2 hi{pr.x + pr.width * rt.anchorMax.x, pr.y + pr.height * rt.anchorMax.y};
    Vec2 span = hi - lo;
    Vec2 size = span + rt.sizeDelta;
    const Transform& t = rt.transform();
    Vec2 offset{t.localPosition().x, t.localPosition().y};
    // The pivot picks its point within the anchors' span; with equal anchors the span is 0 and it
    // sits on the anchor itself.
    Vec2 pivotAt{lo.x + span.x * rt.pivot.x + rt.anchoredPosition.x + offset.x,
                 lo.y + span.y * rt.pivot.y + rt.anchoredPosition.y + offset.y};
    UiFrame f;
    // The origin is put at the pivot, so the turn and scale below act about it. A pivot of 0.5 and
    // a size of 100 run from -50 to 50.
    f.local = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    Vec3 scale = t.localScale();
    // The element's own placement applies first, then the parent's map, so turns and scales add up
    // down the tree.
    f.toScreen = parent.toScreen * Affine2::trs(pivotAt, turnAboutZ(t.localRotation()), {scale.x, scale.y});
    return f;
}

UiFrame uiFrameOf(const GameObject& object) {
    // A canvas ends the climb, so its parents, and a RectTransform on the same object, have no
    // effect on its frame.
    if (const Canvas* c = object.getComponent<Canvas>()) return c->frame();
    GameObject* parent = object.parent();
    if (const RectTransform* rt = object.getComponent<RectTransform>())
        return placeInFrame(*rt, parent ? uiFrameOf(*parent) : screenFrame(object.engine()));
    // The object's own Transform is not applied here; its children are placed as if directly in
    // its parent.
    return parent ? uiFrameOf(*parent) : screenFrame(object.engine());
}

UiFrame RectTransform::frame() const { return uiFrameOf(gameObject()); }

// Adding the difference works under any anchors, since their span stays the same. With a span of
// 540 and a sizeDelta of -40 the size is 500; asking for 300 adds -200, and 540 - 240 = 300. The
// element's own scale is not counted.
void RectTransform::setSize(Vec2 size) {
    Vec2 current = this->size();
    sizeDelta += size - current;
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

}  // namespace engine
