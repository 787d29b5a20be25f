format 1
# A standing band of a round object: a thin disc (a flat cylinder, thin along its own y axis)
# a little wider than the object where it sits, so only its rim shows. Placed, scaled, tagged
# and coloured by the level, like band_slab.tpl; its collider is a box around the disc, thicker
# than the band.
object "Band" {
    layer = 8
    MeshRenderer { mesh = "cylinder"  material = "materials/rubber/band_white.mat" }
    BoxCollider { size = (1, 4, 1) }
    SurfaceBand { }
}
