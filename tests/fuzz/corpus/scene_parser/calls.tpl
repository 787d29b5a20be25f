# One entry of the skin shop: the skin's icon and price, and a lock over it while it is not
# owned. Pressing it selects the skin, or buys it when the coins suffice.
object "Skin Entry" {
    RectTransform { sizeDelta = (150, 170) }
    Image { sprite = "sprites/panel.sprite"  color = #ffffff }
    Button { onClick = [@"Skin Entry" -> ShopItem.HandleButtonPress()] }
    ShopItem { priceText = @"Skin Entry/Price"  iconImage = @"Skin Entry/Icon"  locker = @"Skin Entry/Lock" }
    object "Icon" {
        RectTransform { anchoredPosition = (0, 18)  sizeDelta = (110, 110) }
        Image { preserveAspect = true }
    }
    object "Price" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 0)  anchoredPosition = (0, 20)  sizeDelta = (0, 36) }
        Text { text = "0"  fontSize = 26  color = #3a3a3a  alignment = MiddleCenter }
    }
    object "Lock" {
        RectTransform { anchorMin = (0, 0.3)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { sprite = "sprites/panel.sprite"  color = #1b1f2acc }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "LOCKED"  fontSize = 24  color = #ffffff  alignment = MiddleCenter }
        }
    }
}
