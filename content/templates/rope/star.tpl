format 1
# The star burst of a lost bend: sparkles fly out and the star itself drops out of the picture
# (it is removed once it has fallen far below the level).
object "Star" {
    scale = 0.7
    SpriteRenderer { sprite = "sprites/star.png"  color = #ffe36e  sortingOrder = 5 }
    Rigidbody { mass = 0.1  drag = 0.4 }
    OutDestroyer { }
    AudioSource { clip = "sounds/pop.wav"  playOnAwake = true  volume = 0.5 }
    object "Sparkles" {
        ParticleSystem { playOnAwake = true  loop = false  duration = 1  burstCount = 24  emissionRate = 0
                         startLifetime = 0.6  startSpeed = 2.5  startSize = 0.08  startColor = #fff3a8
                         gravityModifier = 0.4  shape = Sphere  radius = 0.1  sortingOrder = 6 }
    }
}
