format 1
# A main-menu game tile: a picture of the game (sprites/menu/, drawn from the game's own scene
# by tools/asset_gen/menu_pictures.cpp) in a frame of the game's colour, its name on a band at
# the bottom and the player's level at the top. A scene sets its place, its colour, its label,
# its picture, its level counter and what it opens (a ButtonInfo and LoadScene, or
# LoadSingleLevel).
object "Game" {
    RectTransform { sizeDelta = (150, 176) }
    Image { sprite = "sprites/panel.sprite"  color = #4a78c2 }
    Button { }
    object "Picture" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-12, -12) }
        Image { }
    }
    object "Band" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 0)  anchoredPosition = (0, 26)  sizeDelta = (-12, 40) }
        Image { color = #101828b0 }
    }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 0)  anchoredPosition = (0, 26)  sizeDelta = (-18, 38) }
        Text { text = "Game"  fontSize = 22  bestFit = true  minFontSize = 14  maxFontSize = 22  color = #ffffff  alignment = MiddleCenter }
    }
    object "Level Badge" {
        RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (46, -22)  sizeDelta = (80, 26) }
        Image { sprite = "sprites/panel.sprite"  color = #ffd34d }
        object "Level" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-6, 0) }
            Text { text = "Play"  fontSize = 15  bestFit = true  minFontSize = 10  maxFontSize = 15  color = #3a2a10  alignment = MiddleCenter }
            TileLevel { }
        }
    }
}
