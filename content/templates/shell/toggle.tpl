format 1
# An on/off switch of a stored setting: the switch picture, its name beside it, and a press that
# flips it. A scene sets its place, `UISettings.settingName` and the label.
object "Toggle" {
    RectTransform { sizeDelta = (240, 84) }
    Image { color = #2e3b5c }
    Button { onClick = [@Toggle -> UISettings.SetSettings()] }
    UISettings {
        targetImage = @Toggle/Switch
        activaSprite = "sprites/shell/toggle_on.png"
        inactiveSprite = "sprites/shell/toggle_off.png"
        settingName = "Sound"
    }
    object "Switch" {
        RectTransform { anchorMin = (0, 0.5)  anchorMax = (0, 0.5)  anchoredPosition = (60, 0)  sizeDelta = (96, 48) }
        Image { preserveAspect = true }
    }
    object "Label" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (58, 0)  sizeDelta = (-116, 0) }
        Text { text = "Sound"  fontSize = 26  color = #ffffff  alignment = MiddleLeft }
    }
}
