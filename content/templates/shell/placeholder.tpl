format 1
# Stands in for a scene of a game that is not in the build yet: its name, and a way home.
# Scenes use it as  instance "templates/shell/placeholder.tpl" { override "Title" { Text { text = "..." } } }
object "Placeholder" {
    MenuManager { }
    Canvas { referenceResolution = (540, 960) }
    object "Background" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #25304a }
    }
    object "Title" {
        RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 140)  sizeDelta = (500, 120) }
        Text { text = "A game"  fontSize = 44  color = #ffffff  alignment = MiddleCenter }
    }
    object "Note" {
        RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 40)  sizeDelta = (500, 60) }
        Text { text = "Coming soon"  fontSize = 26  color = #c8d0e0  alignment = MiddleCenter }
    }
    object "Home" {
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 160)  sizeDelta = (280, 96) }
        Image { color = #f2a33a }
        Button { onClick = [@Placeholder -> MenuManager.LoadSingleLevel("MainMenu")] }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "Home"  fontSize = 36  color = #1b1b1b  alignment = MiddleCenter }
        }
    }
}
