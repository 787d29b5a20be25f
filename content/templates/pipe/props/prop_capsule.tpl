# A prop of the "pipe_3" skin: kinematic until its line is cut, then thrown by the physics.
object "Capsule Prop" {
    scale = (0.16, 0.14, 0.16)
    MeshRenderer { mesh = "capsule"  material = "materials/pipe/prop_purple.mat" }
    Rigidbody { isKinematic = true  mass = 0.2 }
    SphereCollider { radius = 0.5 }
}
