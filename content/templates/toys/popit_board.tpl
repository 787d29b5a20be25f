format 1
# The two-sided pop-it board: sixteen bubbles on each face, front bubble i and back bubble i at
# the same place of the board. Pressing a bubble pushes it in; the turn-over (the board's Rotate,
# bound to a button of the scene) brings back on the far face the partners of the bubbles pressed
# on the near one. The slab between the faces stops a press from reaching the far face.
object "Pop It" {
    RotateMainObject_Tolvek {
        frontBlend = [
            @"Pop It/Front/Bubble0", @"Pop It/Front/Bubble1", @"Pop It/Front/Bubble2", @"Pop It/Front/Bubble3",
            @"Pop It/Front/Bubble4", @"Pop It/Front/Bubble5", @"Pop It/Front/Bubble6", @"Pop It/Front/Bubble7",
            @"Pop It/Front/Bubble8", @"Pop It/Front/Bubble9", @"Pop It/Front/Bubble10", @"Pop It/Front/Bubble11",
            @"Pop It/Front/Bubble12", @"Pop It/Front/Bubble13", @"Pop It/Front/Bubble14", @"Pop It/Front/Bubble15",
        ]
        backBlend = [
            @"Pop It/Back/Bubble0", @"Pop It/Back/Bubble1", @"Pop It/Back/Bubble2", @"Pop It/Back/Bubble3",
            @"Pop It/Back/Bubble4", @"Pop It/Back/Bubble5", @"Pop It/Back/Bubble6", @"Pop It/Back/Bubble7",
            @"Pop It/Back/Bubble8", @"Pop It/Back/Bubble9", @"Pop It/Back/Bubble10", @"Pop It/Back/Bubble11",
            @"Pop It/Back/Bubble12", @"Pop It/Back/Bubble13", @"Pop It/Back/Bubble14", @"Pop It/Back/Bubble15",
        ]
        audioSource = @"Pop It"
    }
    AudioSource { clip = "sounds/pop.wav"  playOnAwake = false }
    object "Slab" {
        scale = (3.5, 3.5, 0.16)
        MeshRenderer { mesh = "cube"  material = "materials/toys/pop_frame.mat" }
        BoxCollider { }
    }
    object "Front" {
        position = (0, 0, -0.08)
        repeat row in 0..4, col in 0..4 {
            object "Bubble${row * 4 + col}" {
                tag = "PopBelnd"
                position = (col * 0.8 - 1.2, 1.2 - row * 0.8, 0)
                PopBlendshape_Tolvek { }
                SkinnedMeshRenderer { mesh = "meshes/squeeze/bubble.obj"  material = "materials/toys/pop_${row}.mat"  blendShapeWeights = [0] }
                BoxCollider { center = (0, 0, -0.1)  size = (0.72, 0.72, 0.2) }
            }
        }
    }
    # Turned half a turn, so that its bubbles face the other way; the x of each is mirrored to
    # keep bubble i behind front bubble i.
    object "Back" {
        position = (0, 0, 0.08)
        rotation = (0, 180, 0)
        repeat row in 0..4, col in 0..4 {
            object "Bubble${row * 4 + col}" {
                tag = "PopBelnd"
                position = (1.2 - col * 0.8, 1.2 - row * 0.8, 0)
                PopBlendshape_Tolvek { }
                SkinnedMeshRenderer { mesh = "meshes/squeeze/bubble.obj"  material = "materials/toys/pop_${row}.mat"  blendShapeWeights = [0] }
                BoxCollider { center = (0, 0, -0.1)  size = (0.72, 0.72, 0.2) }
            }
        }
    }
}
