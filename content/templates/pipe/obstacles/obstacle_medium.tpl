# An obstacle for a medium pipe: a studded collar on the pipe. A cutter that meets it cutting
# breaks; one that lets go passes over it.
object "Obstacle" {
    tag = "Obstacle"
    BoxCollider { isTrigger = true  size = (2.8, 0.3, 2.8) }
    object "Collar" {
        scale = (2.333, 1.2, 2.333)
        MeshRenderer { mesh = "torus"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..4 {
        object "Stud${k}" {
            position = (cos(k * 90 + 45) * 0.9, 0, sin(k * 90 + 45) * 0.9)
            rotation = (0, 45 - k * 90, 0)
            scale = (0.18, 0.3, 0.18)
            MeshRenderer { mesh = "cone"  material = "materials/pipe/obstacle.mat" }
        }
    }
}
