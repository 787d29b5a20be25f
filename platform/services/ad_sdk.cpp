/*
 * Gives advert formats and event kinds fixed English names, as string literals that callers must
 * not free.
 */
#include "platform/services/ad_sdk.h"

namespace engine {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded video";
    }
    // Reached only by a value outside the enum; without a default, compilers can warn about a
    // missing case.
    return "?";
}

const char* adEventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Opened: return "opened";
        case AdEventKind::Closed: return "closed";
        case AdEventKind::Failed: return "failed";
        case AdEventKind::Reward: return "reward";
    }
    return "?";
}

}  // namespace engine
