format 1
# One popcorn piece. Light, round and a little sticky: a low bounce, rolling friction and some
# damping let a pile settle fast, and the sleep threshold (1 m/s, 1.5 rad/s turning) lets a
# settled pile fall asleep instead of jittering awake for ever. The look sits on a child, so the
# piece itself carries physics only and its many contacts raise no events nobody listens to.
object "PopCorn" {
    tag = "PopCorn"
    Rigidbody { mass = 0.02  drag = 0.1  angularDrag = 0.3  sleepThreshold = 1 }
    SphereCollider { radius = 0.1  friction = 0.6  bounciness = 0.05  rollingFriction = 0.1 }
    object "Kernel" {
        scale = (0.21, 0.185, 0.2)
        MeshRenderer { mesh = "sphere"  material = "materials/popcorn/popcorn.mat" }
    }
}
