#include "games/rubber/special_level_ui.h"

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace games::rubber {

void SpecialLevel_UI::bind(engine::ClassBinder<SpecialLevel_UI>& b) {
    b.field("leftNum", &SpecialLevel_UI::leftNum)
        .field("rightNum", &SpecialLevel_UI::rightNum)
        .field("operationSign", &SpecialLevel_UI::operationSign)
        .field("equalTo", &SpecialLevel_UI::equalTo)
        .field("numbers", &SpecialLevel_UI::numbers)
        .field("operationSigns", &SpecialLevel_UI::operationSigns)
        .field("numbersPrefab", &SpecialLevel_UI::numbersPrefab)
        .field("timeCountDown", &SpecialLevel_UI::timeCountDown)
        .field("ballsCount", &SpecialLevel_UI::ballsCount)
        .field("timeLimit", &SpecialLevel_UI::timeLimit);
}

void SpecialLevel_UI::awake() { instance = this; }

}  // namespace games::rubber
