#pragma once
// An on/off toggle of a stored setting (1 is on, the default): its image shows the on or off
// sprite, and pressing it flips the setting and stores it at once. What the setting switches
// is the platform's business (see shell/platform_toggles.h).

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace shell {

class UISettings : public engine::Component {
public:
    engine::Handle<engine::UiImage> targetImage;
    std::shared_ptr<engine::Sprite> activaSprite;    // shown when on
    std::shared_ptr<engine::Sprite> inactiveSprite;  // shown when off
    std::string settingName;
    bool isActive = true;

    static void bind(engine::ClassBinder<UISettings>& b);
    void start() override;
    void SetSettings();
    void UpdateState();
};

}  // namespace shell
