format 1
# A small tab or tool button of the toy scenes; scenes place it, bind it and label it.
object "Tab" {
    RectTransform { sizeDelta = (118, 64) }
    Image { sprite = "sprites/button.sprite"  color = #5a6bd8 }
    Button { }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Text { text = "TAB"  fontSize = 22  color = #ffffff  alignment = MiddleCenter }
    }
}
