# One popcorn piece. Light, round and a little sticky: a low bounce, rolling friction and some
# damping let a pile settle fast, and the sleep threshold (1 m/s, 1.5 rad/s turning) lets a
# settled pile fall asleep instead of jittering awake for ever.
object "PopCorn" {
    tag = "PopCorn"
    scale = 0.2
    MeshRenderer { mesh = "sphere"  material = "materials/popcorn/popcorn.mat" }
    Rigidbody { mass = 0.02  drag = 0.1  angularDrag = 0.3  sleepThreshold = 1 }
    SphereCollider { radius = 0.5  friction = 0.6  bounciness = 0.05  rollingFriction = 0.1 }
}
