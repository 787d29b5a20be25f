format 1
# A line of six props around a big pipe (radius 1.0): each child is one prop's place, facing
# outward. The trigger volume is what the cutter cuts.
object "Line" {
    tag = "Props"
    PropLine { explosionForce = 6 }
    BoxCollider { isTrigger = true  size = (2.5, 0.16, 2.5) }
    repeat k in 0..6 {
        object "Slot${k}" {
            position = (cos(k * 60) * 1.16, 0, sin(k * 60) * 1.16)
            rotation = (0, 90 - k * 60, 0)
        }
    }
}
