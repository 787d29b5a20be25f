format 1
# A main-menu game button: a coloured tile with the game's name. A scene sets its place, its
# colour, its label and what it opens (a ButtonInfo and LoadScene, or LoadSingleLevel).
object "Game" {
    RectTransform { sizeDelta = (160, 180) }
    Image { color = #4a78c2 }
    Button { }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-12, -12) }
        Text { text = "Game"  fontSize = 26  color = #ffffff  alignment = MiddleCenter }
    }
}
