# A prop of the "pipe_5" skin: kinematic until its line is cut, then thrown by the physics.
object "Ring Prop" {
    scale = (0.42, 0.6, 0.42)
    MeshRenderer { mesh = "torus"  material = "materials/pipe/prop_teal.mat" }
    Rigidbody { isKinematic = true  mass = 0.2 }
    SphereCollider { radius = 0.5 }
}
