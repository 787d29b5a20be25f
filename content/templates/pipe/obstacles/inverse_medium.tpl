format 1
# An inverse obstacle for a medium pipe: a wide ring held away from the pipe by white spokes. A
# cutter that meets it cutting, closed tight on the pipe, passes under it; one that lets go
# breaks on it.
object "Inverse Obstacle" {
    tag = "Inverse Obstacle"
    BoxCollider { isTrigger = true  size = (2.8, 0.3, 2.8) }
    object "Ring" {
        scale = (3.2, 0.5, 3.2)
        MeshRenderer { mesh = "torus"  material = "materials/pipe/obstacle.mat" }
    }
    repeat k in 0..4 {
        object "Spoke${k}" {
            position = (cos(k * 90) * 1.15, 0, sin(k * 90) * 1.15)
            rotation = (0, -k * 90, 0)
            scale = (0.9, 0.08, 0.08)
            MeshRenderer { mesh = "cube"  material = "materials/pipe/inverse_band.mat" }
        }
    }
}
