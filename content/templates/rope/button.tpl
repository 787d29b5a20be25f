format 1
# A rounded button of the rope screens; a scene sets its place, size, colour, label and call.
object "Button" {
    RectTransform { sizeDelta = (200, 76) }
    Image { sprite = "sprites/button.sprite"  color = #4a78c2 }
    Button { }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (0, 3)  sizeDelta = (-16, -10) }
        Text { text = "Button"  fontSize = 30  color = #ffffff  alignment = MiddleCenter }
    }
}
