format 1
# An inner spiro gear of 24 teeth with four holes on a spiral (hole 0 nearest the axle) and its
# pencil in hole 0. Scenes place it inside the ring gear, touching the ring's teeth.
object "Spiro" {
    MeshRenderer { mesh = "meshes/drawing/spiro_24.obj"  material = "materials/drawing/spiro_teal.mat" }
    instance "templates/drawing/hole.tpl" as "Hole0" {
        position = (0.3, -0.07, 0)
        Controller { Pen = @Spiro/Pen  holenum = 0 }
        SphereCollider { radius = 0.2 }
    }
    instance "templates/drawing/hole.tpl" as "Hole1" {
        position = (0, -0.07, 0.55)
        Controller { Pen = @Spiro/Pen  holenum = 1 }
        SphereCollider { radius = 0.2 }
    }
    instance "templates/drawing/hole.tpl" as "Hole2" {
        position = (-0.8, -0.07, 0)
        Controller { Pen = @Spiro/Pen  holenum = 2 }
        SphereCollider { radius = 0.2 }
    }
    instance "templates/drawing/hole.tpl" as "Hole3" {
        position = (0, -0.07, -1.05)
        Controller { Pen = @Spiro/Pen  holenum = 3 }
        SphereCollider { radius = 0.2 }
    }
    instance "templates/drawing/pencil.tpl" as "Pen" { position = (0.3, -0.07, 0) }
}
