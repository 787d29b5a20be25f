# An obstacle for a big pipe: a studded collar on the pipe. A cutter that meets it cutting
# breaks; one that lets go passes over it.
object "Obstacle" {
    tag = "Obstacle"
    BoxCollider { isTrigger = true  size = (3.4, 0.3, 3.4) }
    object "Collar" {
        scale = (3.333, 1.2, 3.333)
        MeshRenderer { mesh = "torus"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..4 {
        object "Stud${k}" {
            position = (cos(k * 90 + 45) * 1.2, 0, sin(k * 90 + 45) * 1.2)
            rotation = (0, 45 - k * 90, 0)
            scale = (0.18, 0.3, 0.18)
            MeshRenderer { mesh = "cone"  material = "materials/pipe/obstacle.mat" }
        }
    }
}
