#pragma once
// The stored key the advertising code reads. Kept in this one place until the shell's key table
// (shell/keys.h) takes it over.

namespace ads::keys {
// int 0/1, default 0: 1 turns every advert off. Written by RemoteAdsSwitch.
inline constexpr const char* RemoveAds = "RemoveAds";
}  // namespace ads::keys
