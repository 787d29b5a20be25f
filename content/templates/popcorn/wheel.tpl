format 1
# A wheel seen from the side: a flat cylinder turned onto the z axis, with a hubcap.
object "Wheel" {
    object "Tyre" {
        rotation = (90, 0, 0)
        scale = (0.7, 0.12, 0.7)
        MeshRenderer { mesh = "cylinder"  material = "materials/popcorn/wheel.mat" }
    }
    object "Hub" {
        position = (0, 0, -0.13)
        rotation = (90, 0, 0)
        scale = (0.3, 0.02, 0.3)
        MeshRenderer { mesh = "cylinder"  material = "materials/popcorn/hubcap.mat" }
    }
}
