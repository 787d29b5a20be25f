#pragma once
// The level screen of a soap level without the soap: the advertising facade, camera, sound, the
// three panels and the buttons the tests press.

namespace soap_test {

inline constexpr const char* kPanelScene = R"(
object "Ads" {
    AdService { }
}
object "GameManager" {
    GameManagersoapcutting { }
}
object "Main Camera" {
    tag = "MainCamera"
    position = (0, 1, -10)
    Camera { }
}
object "Audio" {
    AudioSource { playOnAwake = false }
    AudioManagersoapcutting { }
}
object "Canvas" {
    Canvas { }
    GameUIsoapcutting { ingame = @Canvas/InGame  levelfail = @Canvas/Fail  levelcomplete = @Canvas/Complete }
    object "InGame" {
        active = false
        InGamesoapcutting { levelTxt = @Canvas/InGame/Level  NextLevelText = @Canvas/InGame/Next  fillBar = @Canvas/InGame/Bar }
        object "Level" { Text { } }
        object "Next" { Text { } }
        object "Bar" { Image { type = Filled  fillAmount = 0 } }
    }
    object "Complete" {
        active = false
        LevelCompletesoapcutting { winCoinText = @Canvas/Complete/Coins  DoubleReward = @Canvas/Complete/Double }
        object "Coins" { Text { } }
        object "Double" { Button { onClick = [@Canvas/Complete -> LevelCompletesoapcutting.Adss()] } }
    }
    object "Fail" {
        active = false
        LevelFailsoapcutting { }
    }
}
object "Start" {
    StartScenesoapcutting { }
}
)";

}  // namespace soap_test
