format 1
# One straight piece of the wound rope, drawn as a cylinder along y (the rope stretches it).
object "Piece" {
    MeshRenderer { mesh = "cylinder"  material = "materials/rope/rope.mat" }
    RopeIgnoreLayerResetter { }
}
