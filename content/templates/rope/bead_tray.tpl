format 1
# A shallow tray under the object with a loose bead in it: while the player drags, the bead is
# pushed the way the pointer went (the shared pointer offset) and rattles against the rims. A
# bead that gets out anyway falls away and is removed far below the level.
object "Tray" {
    object "Floor" {
        scale = (3.2, 0.12, 1.4)
        MeshRenderer { mesh = "cube"  material = "materials/rope/trim.mat" }
        BoxCollider { }
    }
    repeat side in 0..2 {
        object "Rim${side}" {
            position = (0, 0.16, side * 1.3 - 0.65)
            scale = (3.2, 0.22, 0.1)
            MeshRenderer { mesh = "cube"  material = "materials/rope/trim.mat" }
            BoxCollider { }
        }
        object "End${side}" {
            position = (side * 3.1 - 1.55, 0.16, 0)
            scale = (0.1, 0.22, 1.4)
            MeshRenderer { mesh = "cube"  material = "materials/rope/trim.mat" }
            BoxCollider { }
        }
    }
    object "Bead" {
        position = (0.9, 0.3, 0)
        scale = 0.3
        MeshRenderer { mesh = "sphere"  material = "materials/rope/bead.mat" }
        SphereCollider { radius = 0.5 }
        Rigidbody { mass = 0.2  drag = 1.5 }
        RopeEnd { }
        OutDestroyer { }
    }
}
