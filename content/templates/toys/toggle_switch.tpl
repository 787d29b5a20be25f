format 1
# A toggle of the press board: its lever flips over and stays until pressed again.
object "Toggle" {
    OnClickButtons { }
    TweenAnimation { kind = LocalRotate  to = (0, 0, 180)  relative = true  duration = 0.15  ease = OutQuad  autoPlay = false }
    AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
    BoxCollider { center = (0, 0, -0.1)  size = (0.7, 0.9, 0.3) }
    object "Plate" {
        scale = (0.55, 0.8, 0.08)
        MeshRenderer { mesh = "cube"  material = "materials/toys/switch_base.mat" }
    }
    object "Lever" {
        position = (0, 0.15, -0.1)
        scale = (0.3, 0.36, 0.14)
        MeshRenderer { mesh = "cube"  material = "materials/toys/toggle.mat" }
    }
}
