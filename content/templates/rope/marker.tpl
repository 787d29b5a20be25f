format 1
# The marker at a bend of the wound rope; it pulses gently until the rope loses a bend.
object "Marker" {
    scale = 0.16
    MeshRenderer { mesh = "sphere"  material = "materials/rope/marker.mat" }
    RopeIgnoreLayerResetter { }
    TweenAnimation { id = "pulse"  kind = Scale  to = (0.2, 0.2, 0.2)  duration = 0.5  ease = InOutQuad  loops = -1  loopType = Yoyo }
}
