format 1
# An inner spiro gear of 36 teeth with four holes on a spiral (hole 0 nearest the axle) and its
# pencil in hole 0. Scenes place it inside the ring gear, touching the ring's teeth.
object "Spiro" {
    MeshRenderer { mesh = "meshes/drawing/spiro_36.obj"  material = "materials/drawing/spiro_orange.mat" }
    instance "templates/drawing/hole.tpl" as "Hole0" {
        position = (0.45, -0.07, 0)
        Controller { Pen = @Spiro/Pen  holenum = 0 }
        SphereCollider { radius = 0.22 }
    }
    instance "templates/drawing/hole.tpl" as "Hole1" {
        position = (0, -0.07, 0.85)
        Controller { Pen = @Spiro/Pen  holenum = 1 }
        SphereCollider { radius = 0.22 }
    }
    instance "templates/drawing/hole.tpl" as "Hole2" {
        position = (-1.25, -0.07, 0)
        Controller { Pen = @Spiro/Pen  holenum = 2 }
        SphereCollider { radius = 0.22 }
    }
    instance "templates/drawing/hole.tpl" as "Hole3" {
        position = (0, -0.07, -1.65)
        Controller { Pen = @Spiro/Pen  holenum = 3 }
        SphereCollider { radius = 0.22 }
    }
    instance "templates/drawing/pencil.tpl" as "Pen" { position = (0.45, -0.07, 0) }
}
