format 1
# An obstacle for a medium pipe: a spiked collar hugging the pipe. A cutter that meets it cutting
# breaks; one that lets go passes over it.
object "Obstacle" {
    tag = "Obstacle"
    BoxCollider { isTrigger = true  size = (2.8, 0.3, 2.8) }
    object "Collar" {
        scale = (1.64, 0.18, 1.64)
        MeshRenderer { mesh = "cylinder"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..8 {
        object "Spike${k}" {
            position = (cos(k * 45) * 1.0, 0, sin(k * 45) * 1.0)
            rotation = (0, -k * 45, -90)
            scale = (0.24, 0.4, 0.24)
            MeshRenderer { mesh = "cone"  material = "materials/pipe/obstacle.mat" }
        }
    }
}
