format 1
# The popcorn seller who stands by the vehicle, one mesh from
# games/popcorn/tools/make_popcorn_meshes.py. The animator sits on the first child, as the
# vehicle's rules expect; its states answer the seven triggers (idle2, idle3, dance1, dance2,
# rotate, gangamstyle, sadwalk).
object "Character" {
    object "Figure" {
        Animator { controller = "anims/popcorn/character.json" }
        object "Look" {
            MeshRenderer { mesh = "meshes/popcorn/seller.obj"  material = "materials/popcorn/painted.mat" }
        }
    }
}
