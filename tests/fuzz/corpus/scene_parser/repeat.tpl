# A line of six props around a medium pipe (radius 0.7): each child is one prop's place, facing
# outward. The trigger volume is what the cutter cuts.
object "Line" {
    tag = "Props"
    PropLine { explosionForce = 6 }
    BoxCollider { isTrigger = true  size = (1.9, 0.16, 1.9) }
    repeat k in 0..6 {
        object "Slot${k}" {
            position = (cos(k * 60) * 0.86, 0, sin(k * 60) * 0.86)
            rotation = (0, 90 - k * 60, 0)
        }
    }
}
