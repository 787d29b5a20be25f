format 1
# The popcorn level's screen: level numbers and the progress bar, the three mark indicators,
# the fallen-piece indicators, the hold hint, retry / home / skip buttons, and the complete and
# fail panels. The root carries the level flow (IngameUi), the in-game buttons (ingame) and the
# random background strip (BGChange); the scene adds what lies outside this file (the sign).
object "Canvas" {
    Canvas { referenceResolution = (540, 960)  matchWidthOrHeight = 0.5 }
    IngameUi {
        levelcompletepannel = @Canvas/LevelCompletePanel
        levelfailpanel = @Canvas/LevelFailPanel
        fillimage = @Canvas/Progress/Bar/Fill
        levelnumberText = @Canvas/Progress/Level/Number
        NextLevelText = @Canvas/Progress/Next/Number
        FallPopcorn = @Canvas/FallPopcorn
        Tick1 = @Canvas/Ticks/Tick1
        tick2 = @Canvas/Ticks/Tick2
        tick3 = @Canvas/Ticks/Tick3
        vehicletextImages = ["sprites/popcorn/sign_pop.png", "sprites/popcorn/sign_yum.png",
                             "sprites/popcorn/sign_corn.png", "sprites/popcorn/sign_bucket.png"]
        levelcompleteparticle = "templates/popcorn/confetti.tpl"
        WinScoreText = @Canvas/LevelCompletePanel/Card/Coins/Amount
        FailScoreText = @Canvas/LevelFailPanel/Card/Coins/Amount
        HoldButton = @Canvas/HoldButton
        DoubleReward = @Canvas/LevelCompletePanel/Card/DoubleButton
        skipButton = @Canvas/SkipButton
        retryButton = @Canvas/RetryButton
    }
    ingame { }
    BGChange {
        BGiMG = @Canvas/Backdrop
        tags = ["sprites/popcorn/bg_clouds.png", "sprites/popcorn/bg_dots.png",
                "sprites/popcorn/bg_stripes.png", "sprites/popcorn/bg_confetti.png"]
    }

    object "Backdrop" {
        RectTransform { anchorMin = (0, 1)  anchorMax = (1, 1)  pivot = (0.5, 1)  sizeDelta = (0, 200) }
        Image { }
    }

    object "RetryButton" {
        RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (62, -44)  sizeDelta = (104, 54) }
        Image { sprite = "sprites/button.sprite"  color = #ffffffe0  raycastTarget = true }
        Button { onClick = [@Canvas -> ingame.ingameretry()] }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "RETRY"  fontSize = 24  color = #3a3a4a  alignment = MiddleCenter }
        }
    }
    object "HomeButton" {
        RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (174, -44)  sizeDelta = (104, 54) }
        Image { sprite = "sprites/button.sprite"  color = #ffffffe0  raycastTarget = true }
        Button { onClick = [@Canvas -> ingame.ingamehome()] }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "HOME"  fontSize = 24  color = #3a3a4a  alignment = MiddleCenter }
        }
    }
    object "SkipButton" {
        RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  anchoredPosition = (-70, -44)  sizeDelta = (116, 54) }
        Image { sprite = "sprites/button.sprite"  color = #936612  raycastTarget = true }
        Button { onClick = [@Canvas -> IngameUi.onSkipButton()] }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "SKIP"  fontSize = 26  color = #ffffff  alignment = MiddleCenter }
        }
    }

    object "Progress" {
        RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -118)  sizeDelta = (440, 56) }
        object "Bar" {
            RectTransform { sizeDelta = (300, 26) }
            Image { color = #00000055 }
            object "Fill" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (-6, -6) }
                Image { color = #ffd23c  type = Filled  fillMethod = Horizontal  fillOrigin = 0  fillAmount = 0 }
            }
        }
        object "Level" {
            RectTransform { anchoredPosition = (-190, 0)  sizeDelta = (56, 56) }
            Image { sprite = "sprites/circle.png"  color = #b74c2b }
            object "Number" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "0"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
            }
        }
        object "Next" {
            RectTransform { anchoredPosition = (190, 0)  sizeDelta = (56, 56) }
            Image { sprite = "sprites/circle.png"  color = #6e6e7f }
            object "Number" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                Text { text = "0"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
            }
        }
    }

    # One indicator per mark; the first child shows while its mark is covered.
    object "Ticks" {
        RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -172)  sizeDelta = (200, 50) }
        repeat k in 1..4 {
            object "Tick${k}" {
                RectTransform { anchoredPosition = ((k - 2) * 62, 0)  sizeDelta = (46, 46) }
                Image { sprite = "sprites/popcorn/tick_off.png" }
                object "Covered" {
                    active = false
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Image { sprite = "sprites/popcorn/tick_on.png" }
                }
            }
        }
    }

    # Child i stands for the (i+1)th piece on the ground; its first child shows when it fell.
    object "FallPopcorn" {
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 70)  sizeDelta = (220, 60) }
        repeat k in 0..3 {
            object "Slot${k + 1}" {
                RectTransform { anchoredPosition = ((k - 1) * 66, 0)  sizeDelta = (56, 56) }
                Image { sprite = "sprites/popcorn/fallen_off.png" }
                object "Fallen" {
                    active = false
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Image { sprite = "sprites/popcorn/fallen_on.png" }
                }
            }
        }
    }

    object "HoldButton" {
        RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 170)  sizeDelta = (300, 64) }
        Image { sprite = "sprites/button.sprite"  color = #000000b8 }
        TweenAnimation { id = "pulse"  kind = Scale  to = (1.08, 1.08, 1)  duration = 0.6  ease = InOutQuad  loops = -1  loopType = Yoyo }
        object "Label" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
            Text { text = "HOLD TO POUR"  fontSize = 30  color = #ffffff  alignment = MiddleCenter }
        }
    }

    object "LevelCompletePanel" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        WinCelebration { coinTarget = @Canvas/LevelCompletePanel/Card/Coins/Amount }
        Image { color = #00000088  raycastTarget = true }
        object "Card" {
            RectTransform { sizeDelta = (440, 460) }
            Image { sprite = "sprites/panel.sprite"  color = #fff6dc }
            object "Title" {
                RectTransform { anchorMin = (0, 1)  anchorMax = (1, 1)  pivot = (0.5, 1)  anchoredPosition = (0, -24)  sizeDelta = (-40, 60) }
                Text { text = "LEVEL COMPLETE!"  fontSize = 38  color = #ff6a3c  alignment = MiddleCenter }
            }
            object "Coins" {
                RectTransform { anchoredPosition = (0, 90)  sizeDelta = (300, 56) }
                object "Coin" {
                    RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-24, 0)  sizeDelta = (48, 48) }
                    Image { sprite = "sprites/coin.png" }
                }
                object "Amount" {
                    RectTransform { anchorMin = (0.5, 0)  anchorMax = (1, 1)  sizeDelta = (-20, 0)  anchoredPosition = (14, 0) }
                    Text { text = "0"  fontSize = 34  color = #3a3a4a  alignment = MiddleLeft }
                }
            }
            object "NextButton" {
                RectTransform { anchoredPosition = (0, 0)  sizeDelta = (240, 74) }
                Image { sprite = "sprites/button.sprite"  color = #46be50  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.onNextButtonOPress()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "NEXT"  fontSize = 34  color = #1b1b1b  alignment = MiddleCenter }
                }
            }
            object "DoubleButton" {
                RectTransform { anchoredPosition = (0, -96)  sizeDelta = (240, 64) }
                Image { sprite = "sprites/button.sprite"  color = #ffb020  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.Adss()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "x2 COINS (AD)"  fontSize = 26  color = #1b1b1b  alignment = MiddleCenter }
                }
            }
            object "HomeButton" {
                RectTransform { anchoredPosition = (0, -180)  sizeDelta = (180, 56) }
                Image { sprite = "sprites/button.sprite"  color = #62627a  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.homebuttonpress()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "HOME"  fontSize = 26  color = #ffffff  alignment = MiddleCenter }
                }
            }
        }
    }

    object "LevelFailPanel" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #00000088  raycastTarget = true }
        object "Card" {
            RectTransform { sizeDelta = (440, 460) }
            Shake { }
            Image { sprite = "sprites/panel.sprite"  color = #fde8e4 }
            object "Title" {
                RectTransform { anchorMin = (0, 1)  anchorMax = (1, 1)  pivot = (0.5, 1)  anchoredPosition = (0, -24)  sizeDelta = (-40, 60) }
                Text { text = "TOO MUCH SPILLED!"  fontSize = 36  color = #d23c32  alignment = MiddleCenter }
            }
            object "Coins" {
                RectTransform { anchoredPosition = (0, 90)  sizeDelta = (300, 56) }
                object "Coin" {
                    RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (-24, 0)  sizeDelta = (48, 48) }
                    Image { sprite = "sprites/coin.png" }
                }
                object "Amount" {
                    RectTransform { anchorMin = (0.5, 0)  anchorMax = (1, 1)  sizeDelta = (-20, 0)  anchoredPosition = (14, 0) }
                    Text { text = "0"  fontSize = 34  color = #3a3a4a  alignment = MiddleLeft }
                }
            }
            object "RetryButton" {
                RectTransform { anchoredPosition = (0, 0)  sizeDelta = (240, 74) }
                Image { sprite = "sprites/button.sprite"  color = #46be50  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.onretrybuttonpress()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "RETRY"  fontSize = 34  color = #1b1b1b  alignment = MiddleCenter }
                }
            }
            object "SkipButton" {
                RectTransform { anchoredPosition = (0, -96)  sizeDelta = (240, 64) }
                Image { sprite = "sprites/button.sprite"  color = #ffb020  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.onSkipButton()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "SKIP LEVEL (AD)"  fontSize = 26  color = #1b1b1b  alignment = MiddleCenter }
                }
            }
            object "HomeButton" {
                RectTransform { anchoredPosition = (0, -180)  sizeDelta = (180, 56) }
                Image { sprite = "sprites/button.sprite"  color = #62627a  raycastTarget = true }
                Button { onClick = [@Canvas -> IngameUi.homebuttonpress()] }
                object "Label" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "HOME"  fontSize = 26  color = #ffffff  alignment = MiddleCenter }
                }
            }
        }
    }
}
