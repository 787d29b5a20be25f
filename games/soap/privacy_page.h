#pragma once
// The soap screens' privacy-policy buttons. The level screen and the start screen each have a
// page of their own, named in content/settings.json; a screen whose page is not set there opens
// the game's shared privacy page.

#include "platform/core/component.h"

namespace games::soap {

inline constexpr const char* kLevelPrivacySetting = "soapcutting.privacyPolicyUrl";
inline constexpr const char* kStartPrivacySetting = "soapcutting.startPrivacyPolicyUrl";

void openPrivacyPage(const engine::Component& from, const char* settingName);

}  // namespace games::soap
