format 1
# The visible pencil standing in a hole: its tip touches the paper at the object's origin.
object "Pen" {
    object "Tip" {
        position = (0, 0.1, 0)
        rotation = (180, 0, 0)
        scale = (0.2, 0.16, 0.2)
        MeshRenderer { mesh = "cone"  material = "materials/drawing/pencil_wood.mat" }
    }
    object "Body" {
        position = (0, 0.5, 0)
        scale = (0.2, 0.32, 0.2)
        MeshRenderer { mesh = "cylinder"  material = "materials/drawing/pencil_body.mat" }
    }
    object "Cap" {
        position = (0, 0.86, 0)
        scale = (0.2, 0.04, 0.2)
        MeshRenderer { mesh = "cylinder"  material = "materials/drawing/pencil_cap.mat" }
    }
}
