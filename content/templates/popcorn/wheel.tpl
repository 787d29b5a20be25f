format 1
# A wheel seen from the side: a tyre with rounded shoulders and a hubcap towards the camera, one
# mesh (games/popcorn/tools/make_popcorn_meshes.py) with its axle along z.
object "Wheel" {
    object "Tyre" {
        MeshRenderer { mesh = "meshes/popcorn/wheel.obj"  material = "materials/popcorn/painted.mat" }
    }
}
