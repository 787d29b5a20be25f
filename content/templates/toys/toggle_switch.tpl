format 1
# A toggle of the press board: its lever flips over and stays until pressed again.
object "Toggle" {
    OnClickButtons { }
    TweenAnimation { kind = LocalRotate  to = (0, 0, 180)  relative = true  duration = 0.15  ease = OutQuad  autoPlay = false }
    AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
    BoxCollider { center = (0, 0, -0.1)  size = (0.7, 0.9, 0.3) }
    object "Plate" {
        scale = (0.58, 0.84, 0.1)
        MeshRenderer { mesh = "meshes/squeeze/rounded_key.obj"  material = "materials/toys/switch_base.mat" }
    }
    object "Slot" {
        position = (0, 0, -0.05)
        scale = (0.36, 0.62, 0.02)
        MeshRenderer { mesh = "meshes/squeeze/rounded_key.obj"  material = "materials/toys/switch_slot.mat" }
    }
    object "Lever" {
        position = (0, 0.15, -0.12)
        rotation = (-30, 0, 0)
        scale = (0.28, 0.2, 0.16)
        MeshRenderer { mesh = "capsule"  material = "materials/toys/toggle.mat" }
    }
}
