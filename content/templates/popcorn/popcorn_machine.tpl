format 1
# The popcorn machine the pieces pour from. Its first three children are the nozzles the
# spawner picks from; the scene adds the Spawner with its push and container.
object "PopcornMachine" {
    object "Nozzle1" { position = (-0.35, 0, 0) }
    object "Nozzle2" { position = (0, 0, 0) }
    object "Nozzle3" { position = (0.35, 0, 0) }
    # One mesh from games/popcorn/tools/make_popcorn_meshes.py: cabinet, window, roof, chute.
    object "Look" {
        MeshRenderer { mesh = "meshes/popcorn/machine.obj"  material = "materials/popcorn/painted.mat" }
    }
}
