# The ball the break toy's Drop button lets fall; it rolls off and is cleared after a while.
object "Drop Ball" {
    scale = 0.5
    MeshRenderer { mesh = "sphere"  material = "materials/toys/ball.mat" }
    Rigidbody { mass = 1 }
    SphereCollider { bounciness = 0.3 }
    DestroyAfter { seconds = 5 }
}
