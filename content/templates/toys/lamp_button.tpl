format 1
# A lamp button of the press board: pressed in and lit while on. Its lamp ("Light") sits above
# it on the board and is hidden until the button is first switched on.
object "Lamp Button" {
    OnClickButtons { light = @"Lamp Button/Light" }
    TweenAnimation { kind = LocalMove  to = (0, 0, 0.08)  relative = true  duration = 0.1  ease = OutQuad  autoPlay = false }
    AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
    BoxCollider { center = (0, 0, -0.1)  size = (0.8, 0.8, 0.3) }
    object "Cap" {
        rotation = (-90, 0, 0)
        scale = (0.7, 0.1, 0.7)
        MeshRenderer { mesh = "cylinder"  material = "materials/toys/button_white.mat" }
    }
    object "Light" {
        active = false
        position = (0, 0.75, -0.05)
        scale = 0.38
        MeshRenderer { mesh = "sphere"  material = "materials/toys/lamp_on.mat" }
    }
}
