format 1
# One piece of soap: a small block the knife shaves off the bar. Every level sets the piece's
# size and its soap's material; its layer gives it a kinematic body on the first frame.
object "Piece" {
    tag = "block"
    MeshRenderer { mesh = "cube" }
    BoxCollider { friction = 0.4 }
}
