format 1
# A hole of a spiro gear. The object sits just above the paper, where the pencil's line is drawn;
# its dark mark and the collider that takes the tap sit on the gear's top face. A gear sets its
# place, its number and its pencil.
object "Hole" {
    Controller { }
    SphereCollider { center = (0, 0.2, 0)  radius = 0.2 }
    object "Mark" {
        position = (0, 0.16, 0)
        scale = (0.16, 0.01, 0.16)
        MeshRenderer { mesh = "cylinder"  material = "materials/drawing/hole.mat" }
    }
}
