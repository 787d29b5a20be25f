format 1
# What is round every rope level's object: the backdrop (coloured by the level's "Bg" entry), the
# two points the coins fly through (a point above the object, then the coin counter at the top
# left of the screen) and the confetti of the win.
object "Stage" {
    object "Backdrop" {
        position = (0, 0, 14)
        rotation = (-90, 0, 0)
        scale = (4, 1, 6)
        MeshRenderer { mesh = "plane"  material = "materials/rope/background.mat" }
    }
    object "firstpos" {
        position = (0.7, 2.6, -2)
    }
    object "CoinPos" {
        position = (-1.9, 4.9, 0)
    }
    object "Confetti" {
        position = (0, 2.5, -1)
        ParticleSystem { playOnAwake = false  loop = false  duration = 2  burstCount = 120  emissionRate = 0
                         startLifetime = 2  startSpeed = 5  startSize = 0.1  startColor = #ffd34d
                         gravityModifier = 0.6  shape = Cone  angle = 40  radius = 0.3 }
    }
}
