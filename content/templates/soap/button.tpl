format 1
# A button of the soap screens: a coloured plate with a label. A scene sets its place, size,
# colour, label and what it calls.
object "Button" {
    RectTransform { sizeDelta = (220, 84) }
    Image { sprite = "sprites/button.sprite"  color = #c2407a }
    Button { }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-10, -10) }
        Text { text = "Button"  fontSize = 30  color = #ffffff  alignment = MiddleCenter }
    }
}
