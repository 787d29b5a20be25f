#pragma once
// The rope level-fail panel: hides the banner when it opens; its retry asks for an interstitial
// and opens the level again.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace games::rope {

class LevelFail : public engine::Component {
public:
    static engine::Handle<LevelFail> instance;

    engine::Handle<engine::UiImage> mytag;                    // scene data only
    engine::Handle<engine::UiImage> mysmileytag;              // scene data only
    std::vector<std::shared_ptr<engine::Sprite>> tags;        // scene data only
    std::vector<std::shared_ptr<engine::Sprite>> smileytags;  // scene data only

    static void bind(engine::ClassBinder<LevelFail>& b);
    void awake() override;
    void start() override;

    void retry();
};

}  // namespace games::rope
