format 1
# The burst of popcorn-coloured confetti at the win, above the container.
object "LevelCompleteParticle" {
    position = (0, 2.6, -0.5)
    rotation = (-90, 0, 0)
    ParticleSystem {
        loop = false  duration = 1.5  burstCount = 80  emissionRate = 0
        startLifetime = 1.4  startSpeed = 6  startSize = 0.14  startColor = #ffd84a
        gravityModifier = 0.8  shape = Cone  angle = 35  radius = 0.3
    }
}
