format 1
# A prop of the "pipe_3" skin: kinematic until its line is cut, then thrown by the physics. Props
# are on layer 8, which the level keeps apart from the track and the cutter (layer 0).
object "Capsule Prop" {
    layer = 8
    scale = (0.16, 0.14, 0.16)
    MeshRenderer { mesh = "capsule"  material = "materials/pipe/prop_purple.mat" }
    Rigidbody { isKinematic = true  mass = 0.2 }
    SphereCollider { radius = 0.5 }
}
