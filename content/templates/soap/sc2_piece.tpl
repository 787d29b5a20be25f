format 1
# One piece of the lavender pebble: a small block the knife shaves off the bar. Its layer gives
# it a kinematic body on the first frame. The piece's size and material live here rather than on
# each of the level's hundreds of pieces, so the level's file stays short to read.
object "Piece" {
    tag = "block"
    scale = (0.208, 0.12, 0.208)
    MeshRenderer { mesh = "cube"  material = "materials/soap/sc2.mat" }
    BoxCollider { friction = 0.4 }
}
