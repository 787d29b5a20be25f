#pragma once
// The pencil side of a drawing scene: three coloured trails, one on each of three trail carriers
// (the spiro gears), sit at the hole in use and turn with their gear. A colour change leaves the
// lines drawn so far where they are and starts three new trails in the new colour, drawn over
// the old ones. The same component runs the scene's level buttons, which share the popcorn
// game's level counter "PCnumber" and its "PC" scenes.
//
// A colour can be drawn only when it is owned ("Gun<n>" = 1, bought in the spiro shop).

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"
#include "platform/ui/text.h"

namespace games::drawing {

class ColorChanger : public engine::Component {
public:
    // One trail template per colour, by colour number; each carries a TrailRenderer.
    std::vector<engine::Prefab> _penciltrails;
    // Per hole number: where trail 1, 2 and 3 are drawn. A point's parent is the gear it turns with.
    std::vector<engine::Handle<engine::GameObject>> TrailPoint1;
    std::vector<engine::Handle<engine::GameObject>> TrailPoint2;
    std::vector<engine::Handle<engine::GameObject>> TrailPoint3;
    // The live trails; entries 0, 1 and 2 belong to trail points 1, 2 and 3.
    std::vector<engine::Handle<engine::GameObject>> SpawnedTrail;
    int orderlayer = 0;    // sorting order of the newest trails
    int currentColor = 0;  // the colour last asked for, owned or not
    engine::Handle<engine::GameObject> SkipButton;
    int PC_num = 1;
    engine::Handle<engine::Text> levelNum;
    engine::Handle<engine::Text> NextLevelText;
    int Coins = 0;
    int shownLevel = 0;
    int shownNextLevel = 0;
    engine::Handle<engine::GameObject> ButtonNext;

    static constexpr int kTrailCount = 3;
    static constexpr int kLevelReward = 100;

    static void bind(engine::ClassBinder<ColorChanger>& b);
    void start() override;

    void ColorChange(int colorNum);
    void DestroyTrail();
    void onClickNext();
    void OnSkip();
    void Onretry();
    void OnBack();
    void NextButton();

private:
    // The trail points of trail k (0-based) in hole order.
    const std::vector<engine::Handle<engine::GameObject>>& trailPoints(int k) const;
    // Next and Skip alike: the level counter, the scene of the next level, the shown numbers.
    void advanceLevel();
};

}  // namespace games::drawing
