/*
 * Hides the advert banner when the fail panel starts, and on retry asks for an interstitial and
 * then reloads the active scene. Both advert calls are skipped when no service exists, while the
 * reload happens regardless.
 */
#include "games/rope/level_fail.h"

#include "ads/ad_service.h"

namespace games::rope {

engine::Handle<LevelFail> LevelFail::instance;

void LevelFail::bind(engine::ClassBinder<LevelFail>& b) {
    b.field("mytag", &LevelFail::mytag)
        .doc("the image showing the sad word (nothing sets a picture on it)")
        .field("mysmileytag", &LevelFail::mysmileytag)
        .doc("the image showing the sad smiley (nothing sets a picture on it)")
        .field("tags", &LevelFail::tags)
        .doc("sad words the scenes carry (nothing reads them)")
        .field("smileytags", &LevelFail::smileytags)
        .doc("sad smileys the scenes carry (nothing reads them)")
        .op("retry", &LevelFail::retry)
        .doc("opens the level again");
}

void LevelFail::awake() { instance = this; }

// The facade lives across scenes; without one there is simply no advert.
void LevelFail::start() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
}

void LevelFail::retry() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    // Loading by the active index reopens this same scene, so the retry neither reads nor changes
    // the stored level counter.
    engine().scenes().load(engine().scenes().activeIndex());
}

}  // namespace games::rope
