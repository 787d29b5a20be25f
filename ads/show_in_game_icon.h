#pragma once
// A promo icon: each time it is enabled it shows a random promoted game's icon, once the icon
// section of the feed is complete; before that (or with no usable icon) it hides itself. A tap
// opens that game's store page.

#include <string>

#include "ads/promo_picture.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace ads {

class ShowInGameIcon : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> spr;  // of its own object, if it has one
    PromoSprite loadedsprite;                    // the icon shown
    std::string loadedlink;                      // its store page
    engine::Handle<engine::UiImage> thisimage;   // of its own object, if it has one

    static void bind(engine::ClassBinder<ShowInGameIcon>& b);

    void awake() override;
    void onEnable() override;
    void OnButtonClick();
};

}  // namespace ads
