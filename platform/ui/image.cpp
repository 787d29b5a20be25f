#include "platform/ui/image.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Image::bind(ClassBinder<Image>& b) {
    b.field("color", &Image::color)
        .field("preserveAspect", &Image::preserveAspect)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget)
        .op("SetFillAmount", &Image::setFillAmountOp)
        .op("SetNativeSize", &Image::setNativeSize);
}

void Image::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !sprite) return;
    logWarning("Image on '", gameObject().path(), "': setNativeSize needs the sprite's size, not known yet");
}

void Image::onEnable() {
    if (auto* ui = service<UiSystem>()) ui->add(*this);
}

void Image::onDisable() {
    if (auto* ui = service<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
