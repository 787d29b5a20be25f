format 1
# An obstacle for a big pipe: a spiked collar hugging the pipe. A cutter that meets it cutting
# breaks; one that lets go passes over it.
object "Obstacle" {
    tag = "Obstacle"
    BoxCollider { isTrigger = true  size = (3.4, 0.3, 3.4) }
    object "Collar" {
        scale = (2.24, 0.18, 2.24)
        MeshRenderer { mesh = "cylinder"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..8 {
        object "Spike${k}" {
            position = (cos(k * 45) * 1.3, 0, sin(k * 45) * 1.3)
            rotation = (0, -k * 45, -90)
            scale = (0.24, 0.4, 0.24)
            MeshRenderer { mesh = "cone"  material = "materials/pipe/obstacle.mat" }
        }
    }
}
