format 1
# The popcorn machine the pieces pour from. Its first three children are the nozzles the
# spawner picks from; the scene adds the Spawner with its push and container.
object "PopcornMachine" {
    object "Nozzle1" { position = (-0.35, 0, 0) }
    object "Nozzle2" { position = (0, 0, 0) }
    object "Nozzle3" { position = (0.35, 0, 0) }
    object "Kettle" {
        position = (0, 0.55, 0)
        scale = (1.3, 0.7, 0.8)
        MeshRenderer { mesh = "cube"  material = "materials/popcorn/spawner.mat" }
    }
    object "Spout" {
        position = (0, 0.12, 0)
        scale = (1.0, 0.16, 0.5)
        MeshRenderer { mesh = "cube"  material = "materials/popcorn/nozzle.mat" }
    }
}
