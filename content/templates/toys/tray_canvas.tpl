format 1
# The tray level screen: the shared level numbers at the top, the toy's hint, Skip and Menu at
# the bottom and the Next button, hidden until the tray manager shows it 10 seconds in. Scenes
# set the hint's text.
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    Scene_Manager { Leveltext = @Canvas/Top/Level  NextLevelText = @"Canvas/Top/Next Level"  ButtonNext = @Canvas/Next }
    object "Top" {
        RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -60)  sizeDelta = (520, 80) }
        object "Bar" {
            RectTransform { sizeDelta = (330, 22) }
            Image { color = #ffffffaa }
        }
        object "Level" {
            RectTransform { anchoredPosition = (-215, 0)  sizeDelta = (70, 70) }
            Image { sprite = "sprites/circle.png"  color = #2f3b59 }
            Text { text = "1"  fontSize = 32  color = #ffffff  alignment = MiddleCenter }
        }
        object "Next Level" {
            RectTransform { anchoredPosition = (215, 0)  sizeDelta = (70, 70) }
            Image { sprite = "sprites/circle.png"  color = #666d80 }
            Text { text = "2"  fontSize = 32  color = #ffffff  alignment = MiddleCenter }
        }
    }
    object "Hint" {
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 225)  sizeDelta = (500, 50) }
        Text { text = "PLAY WITH THE TOY"  fontSize = 26  color = #2b3a67  alignment = MiddleCenter }
    }
    instance "templates/toys/tab_button.tpl" as "Skip" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (0, 0)  anchoredPosition = (90, 70)  sizeDelta = (150, 72) }
        Image { color = #f2a33a }
        Button { onClick = [@Canvas -> Scene_Manager.OnSkip()] }
        override "Label" { Text { text = "SKIP"  fontSize = 28  color = #1b1b1b } }
    }
    instance "templates/toys/tab_button.tpl" as "Retry" {
        RectTransform { anchorMin = (1, 0)  anchorMax = (1, 0)  anchoredPosition = (-90, 70)  sizeDelta = (150, 72) }
        Image { color = #2f3b59 }
        Button { onClick = [@Canvas -> Scene_Manager.OnRetry()] }
        override "Label" { Text { text = "MENU"  fontSize = 28 } }
    }
    instance "templates/squeeze/round_button.tpl" as "Next" {
        active = false
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 140)  sizeDelta = (240, 88) }
        Button { onClick = [@Canvas -> Scene_Manager._LoadNextScene(0)] }
        override "Label" { Text { text = "NEXT"  color = #141414 } }
    }
}
