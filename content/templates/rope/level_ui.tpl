format 1
# The screen of every rope level, laid out for 540x960: the tap-to-play gate (shown until it has
# been passed once in any level), the in-game labels and buttons, and the complete and fail
# panels. A level instances it as "Canvas", names its turned object for the sound cues and binds
# its in-game Retry to the object's retrylevel.
#
# The complete panel is the object named "LEVELCOMPLETE": it is shown when the level opens so
# that the turned object can find it, and hidden by that object on the first frame. Its events
# therefore wait a moment (a short delay; hiding the panel cancels them): they run once, when the
# rope is off and the panel opens for real, and pay the win's 100 coins.
object "Canvas" {
    Canvas { referenceResolution = (540, 960) }
    GameUIRopUnroll { ingame = @Canvas/InGame  levelfail = @Canvas/LevelFail  levelcomplete = @Canvas/LEVELCOMPLETE
                      slidepanel = @Canvas/InGame/Hint
                      levelNum = @Canvas/InGame/Level/Current/Number  NextLevelText = @Canvas/InGame/Level/Next/Number
                      OBJECTNAME = @Canvas/InGame/Hint  LEVELPANEL = @Canvas/InGame/Level/Caption
                      SkipButton = @Canvas/InGame/Skip  retryButton = @Canvas/InGame/Retry }
    GameManagerRopUnroll { ObjName = @Canvas/InGame/Hint  LevelText = @Canvas/InGame/Level/Caption }
    MenuManager { }
    RopeSoundCues { }

    # Tapping anywhere starts the level; the gate shrinks away when the in-game screen shows.
    object "TapToPlay" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #10182a66 }
        Button { onClick = [@Canvas -> GameUIRopUnroll.TapToPlay()] }
        TweenAnimation { id = "hide"  kind = Scale  to = (0, 0, 0)  duration = 0.25  ease = InQuad  autoPlay = false }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -120)  sizeDelta = (520, 90) }
            Text { text = "Rope Unroll"  fontSize = 58  color = #ffffff  alignment = MiddleCenter }
        }
        object "Tap" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 230)  sizeDelta = (360, 80) }
            # An opaque plate: the rope hanging below the object may pass behind the words.
            Image { sprite = "sprites/button.sprite"  color = #10182a }
            Text { text = "TAP TO PLAY"  fontSize = 46  color = #ffe27a  alignment = MiddleCenter }
            TweenAnimation { id = "pulse"  kind = Scale  to = (1.1, 1.1, 1)  duration = 0.6  ease = InOutQuad  loops = -1  loopType = Yoyo }
        }
        object "Hint" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 165)  sizeDelta = (500, 60) }
            Text { text = "Hold and drag to turn the object and unroll the rope"  fontSize = 22  color = #e6ecf5  alignment = MiddleCenter }
        }
    }

    object "InGame" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        SceneEvents { onEnable = [@Canvas/TapToPlay -> TweenAnimation.PlayById("hide")] }
        ProgressLabels { coinsText = @Canvas/InGame/Coins/Amount }
        # The coins of lost bends fly here (the stage's "CoinPos" sits behind this corner).
        object "Coins" {
            RectTransform { anchorMin = (0, 1)  anchorMax = (0, 1)  anchoredPosition = (110, -60)  sizeDelta = (190, 64) }
            Image { sprite = "sprites/button.sprite"  color = #00000055 }
            object "Icon" {
                RectTransform { anchorMin = (0, 0.5)  anchorMax = (0, 0.5)  anchoredPosition = (32, 0)  sizeDelta = (48, 48) }
                Image { sprite = "sprites/coin.png" }
            }
            object "Amount" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (28, 0)  sizeDelta = (-62, 0) }
                Text { text = "Coins 0"  fontSize = 26  color = #ffe27a  alignment = MiddleCenter }
            }
        }
        object "Level" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (45, -60)  sizeDelta = (180, 64) }
            object "Caption" {
                RectTransform { anchorMin = (0, 1)  anchorMax = (1, 1)  anchoredPosition = (0, 12)  sizeDelta = (0, 26) }
                Text { text = "LEVEL"  fontSize = 20  color = #e6ecf5  alignment = MiddleCenter }
            }
            object "Current" {
                RectTransform { anchorMin = (0, 0.5)  anchorMax = (0, 0.5)  anchoredPosition = (30, -8)  sizeDelta = (56, 56) }
                Image { sprite = "sprites/circle.png"  color = #ff9f43 }
                object "Number" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "0"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
                }
            }
            object "Line" {
                RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, -8)  sizeDelta = (64, 8) }
                Image { color = #ffffffaa }
            }
            object "Next" {
                RectTransform { anchorMin = (1, 0.5)  anchorMax = (1, 0.5)  anchoredPosition = (-30, -8)  sizeDelta = (56, 56) }
                Image { sprite = "sprites/circle.png"  color = #ffffff66 }
                object "Number" {
                    RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
                    Text { text = "0"  fontSize = 28  color = #ffffff  alignment = MiddleCenter }
                }
            }
        }
        instance "templates/rope/button.tpl" as "Home" {
            RectTransform { anchorMin = (1, 1)  anchorMax = (1, 1)  anchoredPosition = (-60, -60)  sizeDelta = (90, 64) }
            Image { color = #5b6b88 }
            Button { onClick = [@Canvas -> MenuManager.LoadSingleLevel("MainMenu")] }
            override "Label" { Text { text = "Home"  fontSize = 24 } }
        }
        object "Hint" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -125)  sizeDelta = (500, 40) }
            Text { text = "Drag to unroll"  fontSize = 24  color = #e6ecf5cc  alignment = MiddleCenter }
        }
        instance "templates/rope/button.tpl" as "Retry" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (0, 0)  anchoredPosition = (95, 55)  sizeDelta = (160, 70) }
            Image { color = #5b6b88 }
            override "Label" { Text { text = "Retry"  fontSize = 28 } }
        }
        instance "templates/rope/button.tpl" as "GiveUp" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 55)  sizeDelta = (160, 70) }
            Image { color = #8a5b6b }
            Button { onClick = [@Canvas -> GameUIRopUnroll.LevelFailed()] }
            override "Label" { Text { text = "Give up"  fontSize = 28 } }
        }
        instance "templates/rope/button.tpl" as "Skip" {
            RectTransform { anchorMin = (1, 0)  anchorMax = (1, 0)  anchoredPosition = (-95, 55)  sizeDelta = (160, 70) }
            Image { color = #e08e2b }
            Button { onClick = [@Canvas -> GameUIRopUnroll.OnSkip()] }
            override "Label" { Text { text = "Skip"  fontSize = 28  color = #1b1b1b } }
        }
    }

    object "LEVELCOMPLETE" {
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        WinCelebration { coinTarget = @Canvas/LEVELCOMPLETE/Coins/Amount }
        Image { color = #141c30cc  raycastTarget = true }
        LevelComplete { mytag = @Canvas/LEVELCOMPLETE/Tag  smileytag = @Canvas/LEVELCOMPLETE/Smiley
                        tags = ["sprites/rope/badge_great.png", "sprites/rope/badge_neat.png", "sprites/rope/badge_free.png"]
                        smileytags = ["sprites/rope/face_grin.png", "sprites/rope/face_stars.png", "sprites/rope/face_calm.png"]
                        CoinsText = @Canvas/LEVELCOMPLETE/Coins/Amount  DoubleReward = @Canvas/LEVELCOMPLETE/Double }
        SceneEvents { delay = 0.05
                      onEnable = [@Canvas -> GameUIRopUnroll.LevelCompleted(), @Canvas/LEVELCOMPLETE -> LevelComplete.AdsComplete(),
                                  @Canvas -> GameManagerRopUnroll.finishParticles(), @Canvas -> RopeSoundCues.PlayLevelComplete()] }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -130)  sizeDelta = (520, 90) }
            Text { text = "Unrolled!"  fontSize = 60  color = #ffffff  alignment = MiddleCenter }
        }
        object "Tag" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-60, -255)  sizeDelta = (250, 110) }
            Image { }
        }
        object "Smiley" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (150, -255)  sizeDelta = (128, 128) }
            Image { }
        }
        object "Coins" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 120)  sizeDelta = (300, 84) }
            Image { sprite = "sprites/button.sprite"  color = #ffffff30 }
            object "Icon" {
                RectTransform { anchorMin = (0, 0.5)  anchorMax = (0, 0.5)  anchoredPosition = (44, 0)  sizeDelta = (60, 60) }
                Image { sprite = "sprites/coin.png" }
            }
            object "Amount" {
                RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (32, 0)  sizeDelta = (-70, 0) }
                Text { text = "0"  fontSize = 46  color = #ffe27a  alignment = MiddleCenter }
            }
        }
        instance "templates/rope/button.tpl" as "Next" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, -10)  sizeDelta = (300, 104) }
            Image { color = #3fb37f }
            Button { onClick = [@Canvas/LEVELCOMPLETE -> LevelComplete.nexxxt()] }
            override "Label" { Text { text = "Next"  fontSize = 46  color = #141414 } }
        }
        instance "templates/rope/button.tpl" as "Double" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, -135)  sizeDelta = (300, 84) }
            Image { color = #e08e2b }
            Button { onClick = [@Canvas/LEVELCOMPLETE -> LevelComplete.Adss()] }
            override "Label" { Text { text = "x2 Coins (ad)"  fontSize = 30  color = #141414 } }
        }
        instance "templates/rope/button.tpl" as "Replay" {
            RectTransform { anchorMin = (0, 0)  anchorMax = (0, 0)  anchoredPosition = (105, 60)  sizeDelta = (170, 72) }
            Image { color = #5b6b88 }
            Button { onClick = [@Canvas -> GameUIRopUnroll.Restart()] }
            override "Label" { Text { text = "Replay"  fontSize = 28 } }
        }
        instance "templates/rope/button.tpl" as "Home" {
            RectTransform { anchorMin = (1, 0)  anchorMax = (1, 0)  anchoredPosition = (-105, 60)  sizeDelta = (170, 72) }
            Image { color = #5b6b88 }
            Button { onClick = [@Canvas -> MenuManager.LoadSingleLevel("MainMenu")] }
            override "Label" { Text { text = "Home"  fontSize = 28 } }
        }
    }

    object "LevelFail" {
        active = false
        RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  sizeDelta = (0, 0) }
        Image { color = #2a1420cc  raycastTarget = true }
        LevelFail { mytag = @Canvas/LevelFail/Tag  mysmileytag = @Canvas/LevelFail/Smiley
                    tags = ["sprites/rope/badge_tangled.png"]  smileytags = ["sprites/rope/face_frown.png", "sprites/rope/face_flat.png"] }
        SceneEvents { onEnable = [@Canvas -> RopeSoundCues.PlayLevelFail()] }
        object "Title" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (0, -130)  sizeDelta = (520, 90) }
            Shake { }
            Text { text = "All tangled up"  fontSize = 52  color = #ffffff  alignment = MiddleCenter }
        }
        object "Tag" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (-60, -255)  sizeDelta = (250, 110) }
            Image { sprite = "sprites/rope/badge_tangled.png" }
        }
        object "Smiley" {
            RectTransform { anchorMin = (0.5, 1)  anchorMax = (0.5, 1)  anchoredPosition = (150, -255)  sizeDelta = (128, 128) }
            Image { sprite = "sprites/rope/face_frown.png" }
        }
        instance "templates/rope/button.tpl" as "Retry" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, 40)  sizeDelta = (300, 104) }
            Image { color = #3fb37f }
            Button { onClick = [@Canvas/LevelFail -> LevelFail.retry()] }
            override "Label" { Text { text = "Try again"  fontSize = 44  color = #141414 } }
        }
        instance "templates/rope/button.tpl" as "Skip" {
            RectTransform { anchorMin = (0.5, 0.5)  anchorMax = (0.5, 0.5)  anchoredPosition = (0, -85)  sizeDelta = (300, 84) }
            Image { color = #e08e2b }
            Button { onClick = [@Canvas -> GameUIRopUnroll.OnSkip()] }
            override "Label" { Text { text = "Skip (ad)"  fontSize = 32  color = #1b1b1b } }
        }
        instance "templates/rope/button.tpl" as "Home" {
            RectTransform { anchorMin = (0.5, 0)  anchorMax = (0.5, 0)  anchoredPosition = (0, 60)  sizeDelta = (170, 72) }
            Image { color = #5b6b88 }
            Button { onClick = [@Canvas -> MenuManager.LoadSingleLevel("MainMenu")] }
            override "Label" { Text { text = "Home"  fontSize = 28 } }
        }
    }
}
