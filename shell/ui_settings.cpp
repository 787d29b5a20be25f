/*
 * Keeps three things in step with `isActive`: the stored number, the platform's toggle and the
 * sprite. At start the value comes from the store; afterwards each press flips the member and
 * passes the result on.
 */
#include "shell/ui_settings.h"

#include "platform/core/log.h"
#include "shell/platform_toggles.h"
#include "shell/settings_access.h"

namespace shell {

void UISettings::bind(engine::ClassBinder<UISettings>& b) {
    b.field("targetImage", &UISettings::targetImage)
        .doc("the image that shows the on or off sprite")
        .field("activaSprite", &UISettings::activaSprite)
        .doc("sprite shown while the setting is on")
        .field("inactiveSprite", &UISettings::inactiveSprite)
        .doc("sprite shown while the setting is off")
        .field("settingName", &UISettings::settingName)
        .doc("settings key of the toggled setting (1 is on)")
        .field("isActive", &UISettings::isActive)
        .doc("whether the setting is on, as last read or set")
        .op("SetSettings", &UISettings::SetSettings)
        .doc("flips the setting, stores it at once and updates the image")
        .op("UpdateState", &UISettings::UpdateState)
        .doc("reads the setting and shows the matching sprite");
}

void UISettings::start() {
    // Only exactly 1 counts as on, so a stored 2 reads as off. A key that was never stored
    // defaults to 1.
    isActive = readInt(*this, settingName, 1) == 1;
    // The stored choice has to be applied at start too, not just when the button is pressed.
    applyToggle(engine(), settingName, isActive);
    UpdateState();
}

void UISettings::SetSettings() {
    isActive = !isActive;
    writeInt(*this, settingName, isActive ? 1 : 0);
    applyToggle(engine(), settingName, isActive);
    UpdateState();
}

// Works from `isActive` alone, so callers set that first.
void UISettings::UpdateState() {
    engine::UiImage* image = targetImage.get();
    // A missing image costs only the display: both callers have applied the setting by now.
    if (!image) {
        engine::logWarning("UISettings '", settingName, "' on '", gameObject().path(), "' has no target image");
        return;
    }
    image->sprite = isActive ? activaSprite : inactiveSprite;
}

}  // namespace shell
