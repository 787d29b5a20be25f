format 1
# The level screen of every rubber band level: the in-game bar, the level-complete and the
# level-fail panels and their buttons, run by UIManager_RubberCut on the root. A level adds
# what is its own through overrides (a bonus-level button on the complete panel, the special
# levels' equation or ball count). "Bonus" is shown instead of the level number in special
# levels (a star where the level number was). The root also holds a MenuManager for buttons that open a scene by name.
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    MenuManager { }
    UIManager_RubberCut {
        ingame = @"Canvas/In Game"
        levelcomplete = @Canvas/Complete
        levelfail = @Canvas/Fail
        specialLevel_Number = @"Canvas/In Game/Bonus"
        PrivacyPolicy = @"Canvas/In Game/Privacy"
        levelnumbertext = @"Canvas/In Game/Level"
        NextLevelText = @"Canvas/In Game/Next Level"
        levelfailLvlNumTxt = @Canvas/Fail/Level
        WinText = @Canvas/Complete/Coins
        FailText = @Canvas/Fail/Coins
        DoubleReward = @"Canvas/Complete/Double Reward"
    }

    # ---- in game: the level numbers, the hint, and the way out ----
    object "In Game" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        object "Level" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-55, -60)  sizeDelta = (76, 76) }
            Image { sprite = "sprites/circle.png"  color = #2f3b59 }
            Text { text = "0"  fontSize = 34  color = #ffffff  alignment = MiddleCenter }
        }
        object "Next Level" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (55, -60)  sizeDelta = (76, 76) }
            Image { sprite = "sprites/circle.png"  color = #646e84 }
            Text { text = "0"  fontSize = 34  color = #ffffff  alignment = MiddleCenter }
        }
        # Takes the level number's place in special levels.
        object "Bonus" {
            active = false
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-55, -60)  sizeDelta = (76, 76) }
            Image { sprite = "sprites/circle.png"  color = #a15cf0 }
            object "Star" {
                RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  sizeDelta = (46, 46) }
                Image { sprite = "sprites/star.png"  color = #ffd34d }
            }
        }
        object "Hint" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 150)  sizeDelta = (460, 50) }
            Pulse { }
            # A light plate: the wrapped object's bands may lie behind the words.
            Image { sprite = "sprites/panel.sprite"  color = #ffffffd8 }
            Text { text = "DRAG THE BLADE OVER THE BANDS"  fontSize = 24  color = #1f2840  alignment = MiddleCenter }
        }
        object "Home" {
            RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (60, -60)  sizeDelta = (96, 64) }
            Image { sprite = "sprites/button.sprite"  color = #2f3b59 }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Home()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "HOME"  fontSize = 22  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "Privacy" {
            RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  anchoredPosition = (-60, -60)  sizeDelta = (96, 64) }
            Image { sprite = "sprites/button.sprite"  color = #646e84 }
            Button { onClick = [@Canvas -> UIManager_RubberCut.PP()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "PRIVACY"  fontSize = 18  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "Restart" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (-150, 70)  sizeDelta = (180, 80) }
            Image { sprite = "sprites/button.sprite"  color = #2572af }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Restart()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "RESTART"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "Skip" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (150, 70)  sizeDelta = (180, 80) }
            Image { sprite = "sprites/button.sprite"  color = #f2a33a }
            Button { onClick = [@Canvas -> UIManager_RubberCut.OnSkip()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "SKIP"  fontSize = 28  color = #1b1b1b  alignment = MiddleCenter }
            }
        }
    }

    # ---- level complete: coins, next level, double reward, home ----
    object "Complete" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        WinCelebration { coinTarget = @Canvas/Complete/Coins }
        Image { color = #10142099  raycastTarget = true }
        object "Title" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 230)  sizeDelta = (520, 90) }
            Text { text = "LEVEL COMPLETE"  fontSize = 50  color = #ffffff  alignment = MiddleCenter }
        }
        object "Coin Icon" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-70, 140)  sizeDelta = (52, 52) }
            Image { sprite = "sprites/coin.png" }
        }
        object "Coins" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (40, 140)  sizeDelta = (180, 64) }
            Text { text = "0"  fontSize = 44  color = #ffd34d  alignment = MiddleLeft }
        }
        object "Next" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 380)  sizeDelta = (300, 96) }
            Image { sprite = "sprites/button.sprite"  color = #3fae78 }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Next()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "NEXT LEVEL"  fontSize = 36  color = #141414  alignment = MiddleCenter }
            }
        }
        object "Double Reward" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 265)  sizeDelta = (300, 84) }
            Image { sprite = "sprites/button.sprite"  color = #f2a33a }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Adss()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "x2 REWARD"  fontSize = 32  color = #1b1b1b  alignment = MiddleCenter }
            }
        }
        object "Home" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 160)  sizeDelta = (220, 72) }
            Image { sprite = "sprites/button.sprite"  color = #2f3b59 }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Home()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "HOME"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
            }
        }
    }

    # ---- level failed: the level, coins, try again, skip, home ----
    object "Fail" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #10142099  raycastTarget = true }
        object "Title" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 230)  sizeDelta = (520, 90) }
            Shake { }
            Text { text = "LEVEL FAILED"  fontSize = 50  color = #ffffff  alignment = MiddleCenter }
        }
        object "Level" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 150)  sizeDelta = (400, 60) }
            Text { text = "Level - 0"  fontSize = 36  color = #ff9aa8  alignment = MiddleCenter }
        }
        object "Coin Icon" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-70, 80)  sizeDelta = (44, 44) }
            Image { sprite = "sprites/coin.png" }
        }
        object "Coins" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (40, 80)  sizeDelta = (180, 56) }
            Text { text = "0"  fontSize = 36  color = #ffffff  alignment = MiddleLeft }
        }
        object "Restart" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 380)  sizeDelta = (300, 96) }
            Image { sprite = "sprites/button.sprite"  color = #2f8fdb }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Restart()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "TRY AGAIN"  fontSize = 36  color = #141414  alignment = MiddleCenter }
            }
        }
        object "Skip" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 265)  sizeDelta = (300, 84) }
            Image { sprite = "sprites/button.sprite"  color = #f2a33a }
            Button { onClick = [@Canvas -> UIManager_RubberCut.OnSkip()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "SKIP LEVEL"  fontSize = 32  color = #1b1b1b  alignment = MiddleCenter }
            }
        }
        object "Home" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 160)  sizeDelta = (220, 72) }
            Image { sprite = "sprites/button.sprite"  color = #2f3b59 }
            Button { onClick = [@Canvas -> UIManager_RubberCut.Home()] }
            object "Label" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "HOME"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
            }
        }
    }
}
