format 1
# A rounded interface button with a centred label; scenes place it, tint it, bind its click and
# set the label's text.
object "Button" {
    RectTransform { sizeDelta = (260, 92) }
    Image { sprite = "sprites/button.sprite"  color = #3fae78 }
    Button { }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Text { text = "BUTTON"  fontSize = 34  color = #ffffff  alignment = MiddleCenter }
    }
}
