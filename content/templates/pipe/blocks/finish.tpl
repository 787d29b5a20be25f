format 1
# The finish block: a checkered tower with a flag on top. The cutter wins when it reaches the
# finish line at the block's entrance.
object "Finish" {
    object "Finish Line" {
        tag = "Finish"
        position = (0, -4.9, 0)
        BoxCollider { isTrigger = true  size = (3.2, 0.2, 3.2) }
    }
    repeat i in 0..5 {
        object "Light Band${i}" {
            position = (0, -4.5 + i * 2, 0)
            scale = (2.2, 0.5, 2.2)
            MeshRenderer { mesh = "cylinder"  material = "materials/pipe/finish_white.mat" }
        }
        object "Dark Band${i}" {
            position = (0, -3.5 + i * 2, 0)
            scale = (2.2, 0.5, 2.2)
            MeshRenderer { mesh = "cylinder"  material = "materials/pipe/finish_dark.mat" }
        }
    }
    object "Pole" {
        position = (0, 6.5, 0)
        scale = (0.08, 1.5, 0.08)
        MeshRenderer { mesh = "cylinder"  material = "materials/pipe/finish_dark.mat" }
    }
    object "Flag" {
        position = (0.6, 7.4, 0)
        scale = (1.1, 0.7, 0.05)
        MeshRenderer { mesh = "cube"  material = "materials/pipe/flag.mat" }
    }
}
