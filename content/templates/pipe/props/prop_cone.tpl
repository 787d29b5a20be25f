# A prop of the "pipe_4" skin: kinematic until its line is cut, then thrown by the physics.
object "Cone Prop" {
    scale = 0.28
    MeshRenderer { mesh = "cone"  material = "materials/pipe/prop_orange.mat" }
    Rigidbody { isKinematic = true  mass = 0.2 }
    SphereCollider { radius = 0.5 }
}
