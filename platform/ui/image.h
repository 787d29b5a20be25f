#pragma once
// "Image" in scene files: a picture (or a plain colour when it has no sprite) filling its
// RectTransform. The C++ name is UiImage, since engine::Image is a decoded picture.
//
// A Filled image shows only `fillAmount` (0..1) of itself: a bar growing from one edge
// (Horizontal: origin 0 left, 1 right; Vertical: 0 bottom, 1 top) or a pie (Radial360: origin 0
// bottom, 1 right, 2 top, 3 left, turning clockwise unless `fillClockwise` is false).

#include <memory>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<const char*, ImageType> values[] = {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> values[] = {
        {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
};

class UiImage : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    // Draws the sprite as large as fits in the rectangle without stretching it.
    bool preserveAspect = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Takes the pointer: a button drawn below this image gets no click through it.
    bool raycastTarget = false;

    static void bind(ClassBinder<UiImage>& b);

    // Always within 0..1, whatever was written or set.
    float fillAmount() const { return clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    // Sizes the RectTransform to the sprite: one canvas unit per sprite pixel at 100 pixels per
    // unit (a sprite of 200 pixels per unit gets half that).
    void setNativeSize();

    void onEnable() override;
    void onDisable() override;

private:
    void setFillAmountOp(float amount) { setFillAmount(amount); }
    float fillAmount_ = 1;
};

}  // namespace engine
