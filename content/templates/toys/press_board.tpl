format 1
# The press board: three lamp buttons ("1", "4", "Cylinder001") whose lamps light while they are
# on, a big button ("Object005") and four toggles ("b1" to "b4") that stay pressed until pressed
# again, a knob ("b5") that jumps, two butterflies and a row of balloons above the board. Every
# item answers by its name (OnClickButtons). Board local space: x right, y up, -z towards the
# player.
object "Press Board" {
    object "Base" {
        scale = (3.9, 4.3, 0.3)
        MeshRenderer { mesh = "cube"  material = "materials/toys/board.mat" }
        BoxCollider { }
    }
    # The lamps, dark glass in a bright rim; a lamp button's light covers its lamp while on.
    repeat k in 0..3 {
        object "Lamp${k}" {
            position = (k * 1.15 - 1.15, 1.95, -0.2)
            object "Glass" {
                scale = 0.32
                MeshRenderer { mesh = "sphere"  material = "materials/toys/lamp_off.mat" }
            }
            object "Rim" {
                position = (0, 0, 0.03)
                rotation = (-90, 0, 0)
                scale = (0.4, 0.22, 0.4)
                MeshRenderer { mesh = "torus"  material = "materials/toys/lamp_bezel.mat" }
            }
        }
    }
    # Sockets the lamp buttons and the big button sink into.
    repeat k in 0..3 {
        object "Socket${k}" {
            position = (k * 1.15 - 1.15, 1.2, -0.152)
            rotation = (-90, 0, 0)
            scale = (0.9, 0.002, 0.9)
            MeshRenderer { mesh = "cylinder"  material = "materials/toys/switch_base.mat" }
        }
    }
    object "Big Socket" {
        position = (-0.85, 0.1, -0.152)
        rotation = (-90, 0, 0)
        scale = (1.24, 0.002, 1.24)
        MeshRenderer { mesh = "cylinder"  material = "materials/toys/switch_base.mat" }
    }
    instance "templates/toys/lamp_button.tpl" as "1" {
        position = (-1.15, 1.2, -0.15)
    }
    instance "templates/toys/lamp_button.tpl" as "4" {
        position = (0, 1.2, -0.15)
    }
    instance "templates/toys/lamp_button.tpl" as "Cylinder001" {
        position = (1.15, 1.2, -0.15)
    }
    object "Object005" {
        position = (-0.85, 0.1, -0.15)
        OnClickButtons { }
        TweenAnimation { kind = LocalMove  to = (0, 0, 0.15)  relative = true  duration = 0.12  ease = OutQuad  autoPlay = false }
        AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
        BoxCollider { center = (0, 0, -0.15)  size = (1.1, 1.1, 0.4) }
        object "Dome" {
            scale = (1, 1, 0.5)
            MeshRenderer { mesh = "sphere"  material = "materials/toys/button_red.mat" }
        }
    }
    object "b5" {
        position = (0.85, 0.1, -0.15)
        OnClickButtons { }
        Animator { controller = "anims/toys/b5.json" }
        AudioSource { clip = "sounds/collect.wav"  playOnAwake = false }
        BoxCollider { center = (0, 0, -0.2)  size = (1, 1, 0.5) }
        object "Knob" {
            rotation = (-90, 0, 0)
            scale = (1.3, 0.45, 1.3)
            MeshRenderer { mesh = "cone"  material = "materials/toys/knob.mat" }
        }
    }
    repeat k in 0..4 {
        instance "templates/toys/toggle_switch.tpl" as "b${k + 1}" {
            position = (k * 0.9 - 1.35, -1.0, -0.15)
        }
    }
    object "Butter1" {
        position = (-0.95, -1.72, -0.16)
        rotation = (0, 0, 12)
        scale = 0.55
        SpriteRenderer { sprite = "sprites/toys/butterfly.png"  sortingOrder = 1 }
        BoxCollider { size = (1.2, 1.2, 0.1) }
        OnClickButtons { }
        AudioSource { clip = "sounds/collect.wav"  playOnAwake = false }
    }
    object "Butter2" {
        position = (0.95, -1.72, -0.16)
        rotation = (0, 0, -12)
        scale = 0.55
        SpriteRenderer { sprite = "sprites/toys/butterfly.png"  sortingOrder = 1 }
        BoxCollider { size = (1.2, 1.2, 0.1) }
        OnClickButtons { }
        AudioSource { clip = "sounds/collect.wav"  playOnAwake = false }
    }
    object "Balloons" {
        position = (0, 3.05, -0.4)
        Balloongame {
            particle = "templates/toys/balloon_burst.tpl"
            pop = "sprites/toys/pop.png"
            ballons = ["sprites/toys/balloon_0.png", "sprites/toys/balloon_1.png", "sprites/toys/balloon_2.png",
                       "sprites/toys/balloon_3.png", "sprites/toys/balloon_4.png", "sprites/toys/balloon_5.png"]
        }
        repeat i in 0..5 {
            instance "templates/toys/balloon.tpl" as "Ballon${i + 1}" {
                position = (i * 0.85 - 1.7, (i % 2) * 0.25, 0)
                SpriteRenderer { sprite = "sprites/toys/balloon_${i}.png" }
            }
        }
    }
}
