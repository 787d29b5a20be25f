# An obstacle for a small pipe: a studded collar on the pipe. A cutter that meets it cutting
# breaks; one that lets go passes over it.
object "Obstacle" {
    tag = "Obstacle"
    BoxCollider { isTrigger = true  size = (2.2, 0.3, 2.2) }
    object "Collar" {
        scale = (1.333, 1.2, 1.333)
        MeshRenderer { mesh = "torus"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..4 {
        object "Stud${k}" {
            position = (cos(k * 90 + 45) * 0.6, 0, sin(k * 90 + 45) * 0.6)
            rotation = (0, 45 - k * 90, 0)
            scale = (0.18, 0.3, 0.18)
            MeshRenderer { mesh = "cone"  material = "materials/pipe/obstacle.mat" }
        }
    }
}
