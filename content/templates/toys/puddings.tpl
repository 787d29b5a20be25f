format 1
# Three soft puddings, each pressed in for good by one tap (tagged "Blend": a heavy haptic).
object "Puddings" {
    repeat k in 0..3 {
        object "Pudding${k + 1}" {
            tag = "Blend"
            position = (k * 1.55 - 1.55, 0, 0)
            scale = 0.65
            TolvekBrenn_BlendShapes { }
            SkinnedMeshRenderer { mesh = "meshes/squeeze/pudding.obj"  material = "materials/toys/pudding_${k}.mat"  blendShapeWeights = [0] }
            BoxCollider { center = (0, 0.65, 0)  size = (2, 1.3, 2) }
        }
    }
}
