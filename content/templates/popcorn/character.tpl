format 1
# The popcorn seller who stands by the vehicle. The animator sits on the first child, as the
# vehicle's rules expect; its states answer the seven triggers (idle2, idle3, dance1, dance2,
# rotate, gangamstyle, sadwalk).
object "Character" {
    object "Figure" {
        Animator { controller = "anims/popcorn/character.json" }
        object "Legs" {
            position = (0, 0.35, 0)
            scale = (0.32, 0.35, 0.22)
            MeshRenderer { mesh = "cube"  material = "materials/popcorn/trousers.mat" }
        }
        object "Body" {
            position = (0, 0.9, 0)
            scale = (0.42, 0.42, 0.3)
            MeshRenderer { mesh = "capsule"  material = "materials/popcorn/shirt.mat" }
        }
        object "Head" {
            position = (0, 1.42, 0)
            scale = 0.36
            MeshRenderer { mesh = "sphere"  material = "materials/popcorn/skin.mat" }
        }
        object "Hat" {
            position = (0, 1.62, 0)
            scale = (0.3, 0.14, 0.3)
            MeshRenderer { mesh = "cylinder"  material = "materials/popcorn/spawner.mat" }
        }
    }
}
