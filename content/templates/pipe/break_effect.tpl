format 1
# What is left of a broken cutter: four pieces of the ring that fly apart and fall, while the
# camera shakes. The effect removes itself after five seconds.
object "Break Effect" {
    BreakEffect {
        explosionForce = 7
        cutterPieces = [@"Break Effect/Piece0", @"Break Effect/Piece1", @"Break Effect/Piece2", @"Break Effect/Piece3"]
    }
    repeat k in 0..4 {
        object "Piece${k}" {
            position = (cos(k * 90 + 45) * 0.5, 0, sin(k * 90 + 45) * 0.5)
            rotation = (0, 45 - k * 90, 0)
            scale = (0.55, 0.22, 0.22)
            MeshRenderer { mesh = "cube"  material = "materials/pipe/blade.mat" }
            Rigidbody { mass = 0.5 }
            BoxCollider { }
        }
    }
}
