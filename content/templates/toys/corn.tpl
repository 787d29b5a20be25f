format 1
# The corn cob, standing on its husk: any swipe turns it about the vertical axis.
object "Corn" {
    TolvekBrenn_RotateCorn { rotationSpeed = 1.5  vibrationSpeed = 0.08 }
    object "Cob" { MeshRenderer { mesh = "meshes/squeeze/corn_cob.obj"  material = "materials/toys/corn.mat" } }
    object "Husk" { MeshRenderer { mesh = "meshes/squeeze/corn_husk.obj"  material = "materials/toys/husk.mat" } }
}
