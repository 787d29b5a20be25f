#pragma once
// The level-failed panel: shows a random tag picture and advances the failed-panel advert counter.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace games::soap {

class LevelFailsoapcutting : public engine::Component {
public:
    static constexpr int kFailAdsWrap = 4;  // "LevelFailads" goes back to 0 here

    engine::Handle<engine::UiImage> mytag;
    engine::Handle<engine::UiImage> mysmiley;  // scene data only
    std::vector<std::shared_ptr<engine::Sprite>> tags;
    std::vector<std::shared_ptr<engine::Sprite>> smileys;  // scene data only

    static void bind(engine::ClassBinder<LevelFailsoapcutting>& b);
    void start() override;

    void AdsFail();
};

}  // namespace games::soap
