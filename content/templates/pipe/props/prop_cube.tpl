# A prop of the "pipe_1" skin: kinematic until its line is cut, then thrown by the physics.
object "Cube Prop" {
    scale = 0.24
    MeshRenderer { mesh = "cube"  material = "materials/pipe/prop_red.mat" }
    Rigidbody { isKinematic = true  mass = 0.2 }
    SphereCollider { radius = 0.5 }
}
