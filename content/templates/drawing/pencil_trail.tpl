format 1
# One pencil's line: white here, each colour sets startColor and endColor where it is used.
# The line lives for two minutes, so a pattern stays on the paper while it is drawn.
object "Pencil Trail" {
    TrailRenderer { time = 120  startWidth = 0.07  endWidth = 0.07  startColor = #ffffff  endColor = #ffffff  minVertexDistance = 0.03 }
}
