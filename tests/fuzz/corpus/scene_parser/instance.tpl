# A big pipe block, ten units high with its origin at its middle, entered from below.
# No obstacle: twelve prop lines, enough for a multiplier step when all are cut.
object "Big Open" {
    Pipe { type = Big }
    object "Entry" {
        tag = "Pipe"
        position = (0, -4.9, 0)
        BoxCollider { isTrigger = true  size = (3.2, 0.2, 3.2) }
    }
    object "Body" {
        scale = (2.0, 5, 2.0)
        MeshRenderer { mesh = "cylinder"  material = "materials/pipe/pipe.mat" }
    }
    repeat i in 0..12 {
        instance "templates/pipe/blocks/line_big.tpl" as "Line${i}" { position = (0, -4.2 + i * 0.7, 0) }
    }
}
