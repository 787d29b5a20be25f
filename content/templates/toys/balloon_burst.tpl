format 1
# Where a balloon popped: a short burst of bits, gone after a second and a half.
object "Balloon Burst" {
    ParticleSystem {
        playOnAwake = true  loop = false  duration = 0.3  burstCount = 24  emissionRate = 0
        startLifetime = 0.6  startSpeed = 3.5  startSize = 0.12  startColor = #fff2b0
        gravityModifier = 0.6  shape = Sphere  radius = 0.25  sortingOrder = 2
    }
    DestroyAfter { seconds = 1.5 }
}
