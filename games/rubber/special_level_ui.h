#pragma once
// What a special level shows beside its bands: an equation (images the scene fills), a count of
// the balls in the tin. Only the ball count is written by code; the rest shows as the scene
// sets it, and no countdown runs.

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace engine {
class UiImage;
class Sprite;
class Text;
}  // namespace engine

namespace games::rubber {

class SpecialLevel_UI : public engine::Component {
public:
    inline static engine::Handle<SpecialLevel_UI> instance;

    engine::Handle<engine::UiImage> leftNum;
    engine::Handle<engine::UiImage> rightNum;
    engine::Handle<engine::UiImage> operationSign;
    engine::Handle<engine::UiImage> equalTo;
    std::vector<std::shared_ptr<engine::Sprite>> numbers;
    std::vector<std::shared_ptr<engine::Sprite>> operationSigns;
    std::vector<engine::Handle<engine::GameObject>> numbersPrefab;
    engine::Handle<engine::Text> timeCountDown;
    engine::Handle<engine::Text> ballsCount;
    float timeLimit = 12;

    static void bind(engine::ClassBinder<SpecialLevel_UI>& b);

    void awake() override;
};

}  // namespace games::rubber
