format 1
# A lamp button of the press board: pressed in and lit while on. Its lamp ("Light") is hidden
# until the button is first switched on: a bright bulb over the board's dark lamp above the
# button, with a halo, and a glowing face on the cap. The light rides on the button, so the bulb
# and the halo sit one press nearer the player to land on the dark lamp once pressed in.
object "Lamp Button" {
    OnClickButtons { light = @"Lamp Button/Light" }
    TweenAnimation { kind = LocalMove  to = (0, 0, 0.07)  relative = true  duration = 0.1  ease = OutQuad  autoPlay = false }
    AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
    BoxCollider { center = (0, 0, -0.1)  size = (0.8, 0.8, 0.3) }
    object "Cap" {
        rotation = (-90, 0, 0)
        scale = (0.7, 0.1, 0.7)
        MeshRenderer { mesh = "cylinder"  material = "materials/toys/button_white.mat" }
    }
    object "Light" {
        active = false
        object "Cap Glow" {
            position = (0, 0, -0.104)
            rotation = (-90, 0, 0)
            scale = (0.58, 0.004, 0.58)
            MeshRenderer { mesh = "cylinder"  material = "materials/toys/lamp_on.mat" }
        }
        object "Bulb" {
            position = (0, 0.75, -0.12)
            scale = 0.35
            MeshRenderer { mesh = "sphere"  material = "materials/toys/lamp_on.mat" }
        }
        object "Halo" {
            position = (0, 0.75, -0.42)
            scale = 1.1
            SpriteRenderer { sprite = "sprites/squeeze/lamp_glow.png"  color = #ffcc33ee  sortingOrder = 2 }
        }
    }
}
