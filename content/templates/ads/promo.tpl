format 1
# The cross-promotion of the main menu: the feed reader, a promo icon and the full-screen promo
# page, on a canvas of their own above the menu. Instanced once in the main menu:
#     instance "templates/ads/promo.tpl"
# The page starts hidden and shows a promoted game 3 s after the feed's pictures have arrived;
# a tap on its picture opens that game's store page, the X closes it. The icon hides itself
# until the icons have arrived and picks one each time the menu opens.
object "Promotion" {
    object "Feed" {
        XMLReader { }
    }
    object "PromoCanvas" {
        Canvas { referenceResolution = (540, 960)  sortingOrder = 50 }
        object "PromoIcon" {
            RectTransform { anchorMin = (1, 0)  anchorMax = (1, 0)  anchoredPosition = (-75, 85)  sizeDelta = (110, 110) }
            Image { preserveAspect = true }
            Button { onClick = [@Promotion/PromoCanvas/PromoIcon -> ShowInGameIcon.OnButtonClick()] }
            ShowInGameIcon { }
        }
        object "PromoPage" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Image { color = #000000c8  raycastTarget = true }
            MenuAdPage {
                MenuAdImg = @Promotion/PromoCanvas/PromoPage/Picture
                CloseBtn = @Promotion/PromoCanvas/PromoPage/Close
            }
            object "Picture" {
                RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  sizeDelta = (432, 768) }
                Image { preserveAspect = true }
                Button { onClick = [@Promotion/PromoCanvas/PromoPage -> MenuAdPage.Openad()] }
            }
            object "Close" {
                RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  anchoredPosition = (-50, -50)  sizeDelta = (72, 72) }
                Image { color = #f2f2f2 }
                Button { onClick = [@Promotion/PromoCanvas/PromoPage -> MenuAdPage.Close()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "X"  fontSize = 40  color = #1b1b1b  alignment = MiddleCenter }
                }
            }
        }
    }
}
