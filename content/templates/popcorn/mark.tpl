format 1
# A mark on the container floor: a trigger volume a little taller than one piece, and a painted
# spot. The scene adds the Ticks component with the screen indicators.
object "Mark" {
    BoxCollider { isTrigger = true  size = (0.3, 0.12, 0.3) }
    object "Spot" {
        position = (0, -0.045, 0)
        scale = (0.3, 0.01, 0.3)
        MeshRenderer { mesh = "cylinder"  material = "materials/popcorn/mark.mat" }
    }
}
