/*
 * Describes a picture element to the scene system and keeps it listed with UiSystem while it is
 * enabled. No drawing happens here: the fields hold what to show, and the RectTransform on the
 * same object holds where. The one step that changes layout copies the sprite's size into that
 * RectTransform.
 */
#include "platform/ui/image.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void UiImage::bind(ClassBinder<UiImage>& b) {
    // The fillAmount field binds to the raw member, so a value written through it is not clamped
    // until fillAmount() reads it. The SetFillAmount operation clamps before it stores.
    b.field("sprite", &UiImage::sprite)
        .doc("the picture drawn")
        .field("color", &UiImage::color)
        .doc("multiplies the picture")
        .field("preserveAspect", &UiImage::preserveAspect)
        .doc("draws the sprite as large as fits in the rectangle without stretching it")
        .field("type", &UiImage::type)
        .doc("draws the whole picture (Simple) or the part fillAmount says (Filled)")
        .field("fillMethod", &UiImage::fillMethod)
        .doc("which way a Filled image fills: across, up, or round")
        .field("fillOrigin", &UiImage::fillOrigin)
        .doc("side or corner the fill starts from")
        .field("fillClockwise", &UiImage::fillClockwise)
        .doc("a radial fill runs clockwise")
        .field("fillAmount", &UiImage::fillAmount_)
        .unit("0 to 1")
        .doc("how much of a Filled image is drawn")
        .field("raycastTarget", &UiImage::raycastTarget)
        .doc("takes the pointer: a button drawn below this image gets no click through it")
        .op("SetFillAmount", &UiImage::setFillAmountOp)
        .doc("sets how much of a Filled image is drawn")
        .op("SetNativeSize", &UiImage::setNativeSize)
        .doc(
            "sizes the RectTransform to the sprite: one canvas unit per sprite pixel at 100 pixels per unit (a sprite of 200 "
            "pixels per unit gets half that)");
}

void UiImage::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    // Without a RectTransform or a sprite the size stays as it was.
    if (!rt || !sprite) return;
    // A sprite 300 pixels wide at 200 pixels per unit gets a factor of 0.5 and so 150 canvas
    // units. A density of zero or less falls back to one unit per pixel instead of dividing by it.
    float units = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    // Goes through setSize because sizeDelta equals the size only when the anchors coincide.
    rt->setSize({sprite->rect.width * units, sprite->rect.height * units});
}

void UiImage::onEnable() {
    if (auto* ui = service<UiSystem>()) ui->add(*this);
}

void UiImage::onDisable() {
    // Undoes the add made in onEnable, so the two must stay paired; without a UiSystem both do
    // nothing.
    if (auto* ui = service<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
