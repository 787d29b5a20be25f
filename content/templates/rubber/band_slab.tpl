format 1
# A standing band of a flat-sided object: a thin box, thin along its own y axis. A level places
# it, scales it around the object, tags it "Horizontal", "Vertical" or "Diagonal" and gives it
# a band material; the cut takes that colour. Layer 8 is what the cutting ray looks at; the
# collider is thicker than the band so that a quick drag still meets it.
object "Band" {
    layer = 8
    MeshRenderer { mesh = "cube"  material = "materials/rubber/band_white.mat" }
    BoxCollider { size = (1, 1.6, 1) }
    SurfaceBand { }
}
