#include "games/rope/level_fail.h"

#include "ads/ad_service.h"

namespace games::rope {

engine::Handle<LevelFail> LevelFail::instance;

void LevelFail::bind(engine::ClassBinder<LevelFail>& b) {
    b.field("mytag", &LevelFail::mytag)
        .field("mysmileytag", &LevelFail::mysmileytag)
        .field("tags", &LevelFail::tags)
        .field("smileytags", &LevelFail::smileytags)
        .op("retry", &LevelFail::retry);
}

void LevelFail::awake() { instance = this; }

// The facade lives across scenes; without one there is simply no advert.
void LevelFail::start() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->HideBanner();
}

void LevelFail::retry() {
    if (ads::AdService* ad = ads::AdService::instance.get()) ad->ShowInterstitial();
    engine().scenes().load(engine().scenes().activeIndex());
}

}  // namespace games::rope
