format 1
# The pencils and the interface of a spiro scene: the ColorChanger with one trail per colour,
# the level numbers, a pencil button per colour and the level buttons (home, retry, shop, skip
# and next). The interface stays hidden through the opening camera move; Next shows 12 s after.
# A scene sets the ColorChanger's three trail-point lists (one point per hole of each spiro).
# Laid out for 540x960.
object "Pencils" {
    ColorChanger {
        _penciltrails = [@Pencils/Trails/Red, @Pencils/Trails/Orange, @Pencils/Trails/Yellow, @Pencils/Trails/Green, @Pencils/Trails/Teal, @Pencils/Trails/Blue, @Pencils/Trails/Purple, @Pencils/Trails/Black]
        SpawnedTrail = [none, none, none]
        SkipButton = @Pencils/Canvas/Buttons/Skip
        levelNum = @Pencils/Canvas/Progress/Level/Number
        NextLevelText = @Pencils/Canvas/Progress/Next/Number
        ButtonNext = @Pencils/Canvas/Buttons/Next
    }
    playmenu { }
    object "Trails" {
        active = false
        instance "templates/drawing/pencil_trail.tpl" as "Red" { TrailRenderer { startColor = #e53935  endColor = #e53935 } }
        instance "templates/drawing/pencil_trail.tpl" as "Orange" { TrailRenderer { startColor = #fb8c00  endColor = #fb8c00 } }
        instance "templates/drawing/pencil_trail.tpl" as "Yellow" { TrailRenderer { startColor = #fdd835  endColor = #fdd835 } }
        instance "templates/drawing/pencil_trail.tpl" as "Green" { TrailRenderer { startColor = #43a047  endColor = #43a047 } }
        instance "templates/drawing/pencil_trail.tpl" as "Teal" { TrailRenderer { startColor = #00897b  endColor = #00897b } }
        instance "templates/drawing/pencil_trail.tpl" as "Blue" { TrailRenderer { startColor = #1e88e5  endColor = #1e88e5 } }
        instance "templates/drawing/pencil_trail.tpl" as "Purple" { TrailRenderer { startColor = #8e24aa  endColor = #8e24aa } }
        instance "templates/drawing/pencil_trail.tpl" as "Black" { TrailRenderer { startColor = #263238  endColor = #263238 } }
    }
    object "Canvas" {
        active = false
        Canvas { referenceResolution = (540, 960) }
        SceneEvents { onEnable = [@Pencils -> ColorChanger.NextButton()]  delay = 12 }
        object "Progress" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -50)  sizeDelta = (520, 70) }
            object "Level" {
                RectTransform { anchoredPosition = (-130, 0)  sizeDelta = (220, 70) }
                Image { sprite = "sprites/panel.sprite"  color = #2a2444cc }
                object "Caption" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (0.55, 1)  sizeDelta = (0, 0) }
                    Text { text = "LEVEL"  fontSize = 24  color = #c8c0e8  alignment = MiddleCenter }
                }
                object "Number" {
                    RectTransform { anchorMin = (0.55, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "0"  fontSize = 34  color = #ffffff  alignment = MiddleCenter }
                }
            }
            object "Next" {
                RectTransform { anchoredPosition = (130, 0)  sizeDelta = (220, 70) }
                Image { sprite = "sprites/panel.sprite"  color = #2a2444cc }
                object "Caption" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (0.55, 1)  sizeDelta = (0, 0) }
                    Text { text = "NEXT"  fontSize = 24  color = #c8c0e8  alignment = MiddleCenter }
                }
                object "Number" {
                    RectTransform { anchorMin = (0.55, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "0"  fontSize = 34  color = #ffffff  alignment = MiddleCenter }
                }
            }
        }
        object "Colours" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 200)  sizeDelta = (530, 76) }
            Image { sprite = "sprites/panel.sprite"  color = #2a2444cc }
            object "Red" {
                RectTransform { anchoredPosition = (-231, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #e53935  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(0)] }
            }
            object "Orange" {
                RectTransform { anchoredPosition = (-165, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #fb8c00  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(1)] }
            }
            object "Yellow" {
                RectTransform { anchoredPosition = (-99, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #fdd835  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(2)] }
            }
            object "Green" {
                RectTransform { anchoredPosition = (-33, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #43a047  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(3)] }
            }
            object "Teal" {
                RectTransform { anchoredPosition = (33, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #00897b  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(4)] }
            }
            object "Blue" {
                RectTransform { anchoredPosition = (99, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #1e88e5  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(5)] }
            }
            object "Purple" {
                RectTransform { anchoredPosition = (165, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #8e24aa  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(6)] }
            }
            object "Black" {
                RectTransform { anchoredPosition = (231, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/drawing/pencil.png"  color = #263238  preserveAspect = true }
                Button { onClick = [@Pencils -> ColorChanger.ColorChange(7)] }
            }
        }
        object "Buttons" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 90)  sizeDelta = (530, 80) }
            instance "templates/shell/game_button.tpl" as "Home" {
                RectTransform { anchoredPosition = (-212, 0)  sizeDelta = (98, 72) }
                Image { color = #f2a33a }
                Button { onClick = [@Pencils -> ColorChanger.OnBack()] }
                override "Label" { Text { text = "Home"  fontSize = 24  color = #1b1b1b } }
            }
            instance "templates/shell/game_button.tpl" as "Retry" {
                RectTransform { anchoredPosition = (-106, 0)  sizeDelta = (98, 72) }
                Image { color = #5c6bc0 }
                Button { onClick = [@Pencils -> ColorChanger.Onretry()] }
                override "Label" { Text { text = "Retry"  fontSize = 24  color = #ffffff } }
            }
            instance "templates/shell/game_button.tpl" as "Shop" {
                RectTransform { anchoredPosition = (0, 0)  sizeDelta = (98, 72) }
                Image { color = #8a63c9 }
                Button { onClick = [@Pencils -> playmenu.play()] }
                override "Label" { Text { text = "Shop"  fontSize = 24  color = #ffffff } }
            }
            instance "templates/shell/game_button.tpl" as "Skip" {
                active = false
                RectTransform { anchoredPosition = (106, 0)  sizeDelta = (98, 72) }
                Image { color = #546e7a }
                Button { onClick = [@Pencils -> ColorChanger.OnSkip()] }
                override "Label" { Text { text = "Skip"  fontSize = 24  color = #ffffff } }
            }
            instance "templates/shell/game_button.tpl" as "Next" {
                active = false
                RectTransform { anchoredPosition = (212, 0)  sizeDelta = (98, 72) }
                Image { color = #43a047 }
                Button { onClick = [@Pencils -> ColorChanger.onClickNext()] }
                override "Label" { Text { text = "Next"  fontSize = 24  color = #ffffff } }
            }
        }
    }
}
