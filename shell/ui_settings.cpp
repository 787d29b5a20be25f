#include "shell/ui_settings.h"

#include "platform/core/log.h"
#include "shell/platform_toggles.h"
#include "shell/settings_access.h"

namespace shell {

void UISettings::bind(engine::ClassBinder<UISettings>& b) {
    b.field("targetImage", &UISettings::targetImage)
        .field("activaSprite", &UISettings::activaSprite)
        .field("inactiveSprite", &UISettings::inactiveSprite)
        .field("settingName", &UISettings::settingName)
        .field("isActive", &UISettings::isActive)
        .op("SetSettings", &UISettings::SetSettings)
        .op("UpdateState", &UISettings::UpdateState);
}

void UISettings::start() {
    isActive = readInt(*this, settingName, 1) == 1;
    applyToggle(engine(), settingName, isActive);
    UpdateState();
}

void UISettings::SetSettings() {
    isActive = !isActive;
    writeInt(*this, settingName, isActive ? 1 : 0);
    applyToggle(engine(), settingName, isActive);
    UpdateState();
}

void UISettings::UpdateState() {
    engine::UiImage* image = targetImage.get();
    if (!image) {
        engine::logWarning("UISettings '", settingName, "' on '", gameObject().path(), "' has no target image");
        return;
    }
    image->sprite = isActive ? activaSprite : inactiveSprite;
}

}  // namespace shell
