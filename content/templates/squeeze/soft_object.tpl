format 1
# One soft object of the squeezer: its mesh's blend shape 0 presses it flat onto the table.
# Scenes set the mesh and the material; the collider is the hand's target until it closes.
object "Soft Object" {
    SkinnedMeshRenderer { mesh = "meshes/squeeze/squishy_ball.obj"  material = "materials/squeeze/squishy_ball.mat"  blendShapeWeights = [0] }
    BoxCollider { center = (0, 1, 0)  size = (2, 2, 2) }
}
