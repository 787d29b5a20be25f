/*
 * Ties the special level's images, labels and number pictures to the names scene files use, and
 * publishes the component through a static handle. No label or image is changed here.
 */
#include "games/rubber/special_level_ui.h"

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace games::rubber {

// The strings are the names the scene data goes by, so a renamed member must keep its old string.
void SpecialLevel_UI::bind(engine::ClassBinder<SpecialLevel_UI>& b) {
    b.field("leftNum", &SpecialLevel_UI::leftNum)
        .doc("image of the equation's left number")
        .field("rightNum", &SpecialLevel_UI::rightNum)
        .doc("image of the equation's right number")
        .field("operationSign", &SpecialLevel_UI::operationSign)
        .doc("image of the equation's sign")
        .field("equalTo", &SpecialLevel_UI::equalTo)
        .doc("image of the equals sign")
        .field("numbers", &SpecialLevel_UI::numbers)
        .doc("pictures of the numbers")
        .field("operationSigns", &SpecialLevel_UI::operationSigns)
        .doc("pictures of the signs")
        .field("numbersPrefab", &SpecialLevel_UI::numbersPrefab)
        .doc("number objects the scene shows")
        .field("timeCountDown", &SpecialLevel_UI::timeCountDown)
        .doc("label for a countdown (no countdown runs)")
        .field("ballsCount", &SpecialLevel_UI::ballsCount)
        .doc("label showing the balls in the tin")
        .field("timeLimit", &SpecialLevel_UI::timeLimit)
        .unit("seconds")
        .doc("time limit the scenes carry (no countdown runs)");
}

// With several of these in a scene, the last one to awaken is the one instance points to.
void SpecialLevel_UI::awake() { instance = this; }

}  // namespace games::rubber
