#pragma once
// The screen of a rope level without the rope: the advertising facade, the level manager, the
// sound player, and the canvas with the in-game screen and the two panels.

namespace rope_test {

inline constexpr const char* kPanelScene = R"(
object "Ads" {
    AdService { }
}
object "Manager" {
    GameManagerRopUnroll { finishParticle = @Manager/Confetti }
    object "Confetti" { ParticleSystem { playOnAwake = false  loop = false  burstCount = 10  emissionRate = 0 } }
}
object "Menu" {
    MenuRopUnroll { }
}
object "Canvas" {
    Canvas { }
    GameUIRopUnroll { ingame = @Canvas/InGame  levelfail = @Canvas/Fail  levelcomplete = @Canvas/Complete
                      levelNum = @Canvas/InGame/Level  NextLevelText = @Canvas/InGame/Next
                      SkipButton = @Canvas/InGame/Skip  retryButton = @Canvas/InGame/Retry }
    object "InGame" {
        active = false
        object "Level" { Text { } }
        object "Next" { Text { } }
        object "Skip" { }
        object "Retry" { }
    }
    object "Complete" {
        active = false
        LevelComplete { mytag = @Canvas/Complete/Tag  smileytag = @Canvas/Complete/Smiley
                        tags = ["sprites/a.png", "sprites/b.png"]  smileytags = ["sprites/c.png"]
                        CoinsText = @Canvas/Complete/Coins  DoubleReward = @Canvas/Complete/Double }
        object "Tag" { RectTransform { sizeDelta = (10, 10) }  Image { } }
        object "Smiley" { RectTransform { sizeDelta = (10, 10) }  Image { } }
        object "Coins" { Text { } }
        object "Double" { Button { } }
    }
    object "Fail" {
        active = false
        LevelFail { }
    }
}
)";

}  // namespace rope_test
