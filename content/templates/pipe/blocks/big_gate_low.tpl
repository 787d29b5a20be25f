format 1
# A big pipe block, ten units high with its origin at its middle, entered from below.
# Its obstacle stands -3 from the middle; the prop lines leave room around it.
object "Big Gate Low" {
    Pipe { type = Big  spawnPoint = @"Big Gate Low/Obstacle Point" }
    object "Entry" {
        tag = "Pipe"
        position = (0, -4.9, 0)
        BoxCollider { isTrigger = true  size = (3.2, 0.2, 3.2) }
    }
    object "Body" {
        scale = (2.0, 5, 2.0)
        MeshRenderer { mesh = "cylinder"  material = "materials/pipe/pipe.mat" }
    }
    object "Obstacle Point" { position = (0, -3, 0) }
    repeat i in 4..12 {
        instance "templates/pipe/blocks/line_big.tpl" as "Line${i}" { position = (0, -4.2 + i * 0.7, 0) }
    }
}
