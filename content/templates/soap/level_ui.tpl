format 1
# The level screen of every soap level, laid out for 540x960: the tap-to-play screen, the
# in-game labels and progress bar, and the level-complete and level-failed panels with every
# button of the soap screens.
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    GameUIsoapcutting { ingame = @Canvas/InGame  levelfail = @Canvas/LevelFail  levelcomplete = @Canvas/LevelComplete }

    # Tapping anywhere starts the level; the screen shrinks away.
    object "TapToPlay" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Button { onClick = [@Canvas -> GameUIsoapcutting.TapToPlay(), @Canvas/TapToPlay -> TweenAnimation.PlayById("hide")] }
        TweenAnimation { id = "hide"  kind = Scale  to = (0, 0, 0)  duration = 0.2  ease = InQuad  autoPlay = false }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -110)  sizeDelta = (520, 90) }
            Text { text = "Soap Cutting"  fontSize = 54  color = #a02a62  alignment = MiddleCenter }
        }
        object "Tap" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 250)  sizeDelta = (340, 76) }
            # White words on a plate of the title's pink: readable on the peach table.
            Image { sprite = "sprites/button.sprite"  color = #a02a62 }
            Text { text = "TAP TO PLAY"  fontSize = 44  color = #ffffff  alignment = MiddleCenter }
            TweenAnimation { id = "pulse"  kind = Scale  to = (1.08, 1.08, 1)  duration = 0.6  ease = InOutSine  loops = -1  loopType = Yoyo }
        }
        object "Hint" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 190)  sizeDelta = (500, 44) }
            # A light plate: the sponge or the dish may lie behind the words.
            Image { sprite = "sprites/panel.sprite"  color = #fff6efe0 }
            Text { text = "Drag down to shave, up to bring the knife back"  fontSize = 22  color = #5a3548  alignment = MiddleCenter }
        }
        instance "templates/soap/button.tpl" as "Privacy" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (0, 0)  anchoredPosition = (95, 50)  sizeDelta = (170, 56) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas -> GameUIsoapcutting.PrivacyPolicy()] }
            override "Label" { Text { text = "Privacy"  fontSize = 24 } }
        }
    }

    # Level numbers, the share of the soap collected, a restart and a give-up button.
    object "InGame" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        InGamesoapcutting { levelTxt = @Canvas/InGame/Level/Number  NextLevelText = @Canvas/InGame/NextLevel/Number
                            fillBar = @Canvas/InGame/Bar/Fill }
        object "Level" {
            RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (60, -70)  sizeDelta = (84, 84) }
            Image { sprite = "sprites/circle.png"  color = #c2407a }
            object "Number" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "0"  fontSize = 38  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "NextLevel" {
            RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  anchoredPosition = (-60, -70)  sizeDelta = (84, 84) }
            Image { sprite = "sprites/circle.png"  color = #e7a9c4 }
            object "Number" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "0"  fontSize = 38  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "Bar" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -70)  sizeDelta = (300, 30) }
            Image { sprite = "sprites/panel.sprite"  color = #f6d5e3 }
            object "Fill" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-6, -6) }
                Image { color = #c2407a  type = Filled  fillMethod = Horizontal  fillOrigin = 0  fillAmount = 0 }
            }
        }
        instance "templates/soap/button.tpl" as "Restart" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (0, 0)  anchoredPosition = (95, 50)  sizeDelta = (170, 60) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas -> GameUIsoapcutting.Restart()] }
            override "Label" { Text { text = "Restart"  fontSize = 26 } }
        }
        instance "templates/soap/button.tpl" as "GiveUp" {
            RectTransform { anchorMin = (1, 0)  anchorMax = (1, 0)  anchoredPosition = (-95, 50)  sizeDelta = (170, 60) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas -> GameUIsoapcutting.LevelFailed()] }
            override "Label" { Text { text = "Give up"  fontSize = 26 } }
        }
    }

    object "LevelComplete" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        WinCelebration { coinTarget = @Canvas/LevelComplete/Coins/Amount }
        Image { color = #3a1f2ccc  raycastTarget = true }
        LevelCompletesoapcutting { mytag = @Canvas/LevelComplete/Tag  mysmiley = @Canvas/LevelComplete/Smiley
                                   tags = ["sprites/soap/tag_shiny.png", "sprites/soap/tag_smooth.png", "sprites/soap/tag_fresh.png"]
                                   smileys = ["sprites/soap/smiley_happy.png", "sprites/soap/smiley_wink.png"]
                                   winCoinText = @Canvas/LevelComplete/Coins/Amount  DoubleReward = @Canvas/LevelComplete/Double }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -130)  sizeDelta = (520, 90) }
            Text { text = "Level Complete!"  fontSize = 52  color = #ffffff  alignment = MiddleCenter }
        }
        object "Tag" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-70, -250)  sizeDelta = (200, 92) }
            Image { sprite = "sprites/soap/tag_shiny.png"  preserveAspect = true }
        }
        object "Smiley" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (120, -250)  sizeDelta = (100, 100) }
            Image { sprite = "sprites/soap/smiley_happy.png"  preserveAspect = true }
        }
        object "Coins" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 150)  sizeDelta = (320, 80) }
            Image { sprite = "sprites/panel.sprite"  color = #ffffff33 }
            object "Coin" {
                RectTransform { anchorMin = (0, 0.5)  anchorMax = (0, 0.5)  anchoredPosition = (45, 0)  sizeDelta = (56, 56) }
                Image { sprite = "sprites/coin.png" }
            }
            object "Amount" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (30, 0)  sizeDelta = (-60, 0) }
                Text { text = "0"  fontSize = 44  color = #ffe9a8  alignment = MiddleCenter }
            }
        }
        instance "templates/soap/button.tpl" as "Next" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 20)  sizeDelta = (300, 100) }
            Image { color = #5cc28a }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.Next()] }
            override "Label" { Text { text = "Next"  fontSize = 44  color = #3a2410 } }
        }
        instance "templates/soap/button.tpl" as "Double" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-125, -100)  sizeDelta = (230, 84) }
            Image { color = #f2a33a }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.Adss()] }
            override "Label" { Text { text = "x2 Reward"  color = #3a2410 } }
        }
        instance "templates/soap/button.tpl" as "Skip" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (125, -100)  sizeDelta = (230, 84) }
            Image { color = #5566c4 }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.skip()] }
            override "Label" { Text { text = "Skip" } }
        }
        instance "templates/soap/button.tpl" as "Retry" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-170, -210)  sizeDelta = (150, 74) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.Retry()] }
            override "Label" { Text { text = "Retry"  fontSize = 26 } }
        }
        instance "templates/soap/button.tpl" as "Home" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, -210)  sizeDelta = (150, 74) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.Home()] }
            override "Label" { Text { text = "Home"  fontSize = 26 } }
        }
        instance "templates/soap/button.tpl" as "Spiro" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (170, -210)  sizeDelta = (150, 74) }
            Image { color = #7a5bc0 }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.DelayScene()] }
            override "Label" { Text { text = "Spiro"  fontSize = 26 } }
        }
    }

    # Reached through the give-up button. Continue goes through the loading screen back to the
    # soap level the stored counter names.
    object "LevelFail" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #2c2230cc  raycastTarget = true }
        LevelFailsoapcutting { mytag = @Canvas/LevelFail/Tag  mysmiley = @Canvas/LevelFail/Smiley
                               tags = ["sprites/soap/tag_oops.png", "sprites/soap/tag_again.png", "sprites/soap/tag_soon.png"]
                               smileys = ["sprites/soap/smiley_sad.png"] }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -130)  sizeDelta = (520, 90) }
            Shake { }
            Text { text = "Level Failed"  fontSize = 52  color = #ffffff  alignment = MiddleCenter }
        }
        object "Tag" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-70, -250)  sizeDelta = (200, 92) }
            Image { sprite = "sprites/soap/tag_oops.png"  preserveAspect = true }
        }
        object "Smiley" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (120, -250)  sizeDelta = (100, 100) }
            Image { sprite = "sprites/soap/smiley_sad.png"  preserveAspect = true }
        }
        instance "templates/soap/button.tpl" as "Retry" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 20)  sizeDelta = (300, 100) }
            Image { color = #5cc28a }
            Button { onClick = [@Canvas -> GameUIsoapcutting.Retry()] }
            override "Label" { Text { text = "Retry"  fontSize = 44  color = #3a2410 } }
        }
        instance "templates/soap/button.tpl" as "Skip" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-125, -100)  sizeDelta = (230, 84) }
            Image { color = #5566c4 }
            Button { onClick = [@Canvas/LevelComplete -> LevelCompletesoapcutting.skip()] }
            override "Label" { Text { text = "Skip" } }
        }
        instance "templates/soap/button.tpl" as "Continue" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (125, -100)  sizeDelta = (230, 84) }
            Image { color = #7a6b74 }
            Button { onClick = [@Canvas -> GameUIsoapcutting.Next()] }
            override "Label" { Text { text = "Continue" } }
        }
    }
}
