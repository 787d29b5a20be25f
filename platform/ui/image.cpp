#include "platform/ui/image.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void UiImage::bind(ClassBinder<UiImage>& b) {
    b.field("sprite", &UiImage::sprite)
        .field("color", &UiImage::color)
        .field("preserveAspect", &UiImage::preserveAspect)
        .field("type", &UiImage::type)
        .field("fillMethod", &UiImage::fillMethod)
        .field("fillOrigin", &UiImage::fillOrigin)
        .field("fillClockwise", &UiImage::fillClockwise)
        .field("fillAmount", &UiImage::fillAmount_)
        .field("raycastTarget", &UiImage::raycastTarget)
        .op("SetFillAmount", &UiImage::setFillAmountOp)
        .op("SetNativeSize", &UiImage::setNativeSize);
}

void UiImage::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !sprite) return;
    float units = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    rt->setSize({sprite->rect.width * units, sprite->rect.height * units});
}

void UiImage::onEnable() {
    if (auto* ui = service<UiSystem>()) ui->add(*this);
}

void UiImage::onDisable() {
    if (auto* ui = service<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
