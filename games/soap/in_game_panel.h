#pragma once
// The in-game panel: the current and next level numbers and the progress bar of collected
// pieces over all pieces.

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace games::soap {

class Ground;
class Soap;

class InGamesoapcutting : public engine::Component {
public:
    static engine::Handle<InGamesoapcutting> instance;

    engine::Handle<engine::Text> levelTxt;
    engine::Handle<engine::Text> NextLevelText;
    engine::Handle<engine::UiImage> fillBar;  // fill amount 0..1 is the progress
    engine::Handle<Ground> ground;            // taken on the first frame
    engine::Handle<Soap> soap;                // taken on the first frame

    static void bind(engine::ClassBinder<InGamesoapcutting>& b);
    void awake() override;
    void start() override;

    // Fill = collected pieces / all pieces, clamped to 0..1.
    void PercentageCalculator();
};

}  // namespace games::soap
