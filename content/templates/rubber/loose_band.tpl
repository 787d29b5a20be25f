format 1
# A loose band: the strip of rubber that springs off when a standing band is cut. The band
# manager makes a copy at the cut point, makes its body dynamic, throws it and paints it in the
# cut band's colour. Its five bones hang from the knot in a line and swing behind it while it
# flies; a bone that touches the ground is frozen and removed a second later, and the knot
# stays lying where it fell. Layer 9: loose bands pass through the standing bands (layer 8).
object "Loose Band" {
    layer = 9
    RubberBand { rb = @"Loose Band"  tailAnimator = @"Loose Band"  skinnedMeshRenderer = @"Loose Band/Knot" }
    Rigidbody { isKinematic = true  mass = 0.2  angularDrag = 0.6 }
    BoxCollider { size = (0.34, 0.34, 0.34) }
    TailAnimator {
        bones = [@"Loose Band/Bone0", @"Loose Band/Bone1", @"Loose Band/Bone2", @"Loose Band/Bone3", @"Loose Band/Bone4"]
        stiffness = 70  damping = 7  gravity = (0, -3, 0)
    }
    object "Knot" {
        layer = 9
        rotation = (0, 0, 0)
        scale = (0.3, 0.24, 0.3)
        SkinnedMeshRenderer { mesh = "capsule"  material = "materials/rubber/loose_band.mat" }
    }
    repeat k in 0..5 {
        object "Bone${k}" {
            layer = 9
            tag = "Bone"
            position = (0, -0.34 * (k + 1), 0)
            SphereCollider { radius = 0.12 }
            object "Strand" {
                layer = 9
                position = (0, 0.17, 0)
                # Longer than the gap between bones, so the strands overlap into one strip.
                scale = (0.17, 0.27, 0.17)
                MeshRenderer { mesh = "capsule"  material = "materials/rubber/loose_band.mat" }
            }
        }
    }
}
