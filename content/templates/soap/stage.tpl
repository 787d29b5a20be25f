format 1
# What every soap level has around its soap: the camera over the table, the soap game's sound
# player, the ground that collects shaved pieces, the dish the soap sits on and the celebration
# that the completion switches on. The soap's bottom is at height 0; the ground volume starts just
# under it and reaches far beyond the table: the blunt edge can knock a loose piece a hundred
# and more units away, and a piece that misses the volume would keep its layer in play.
object "Stage" {
    object "Main Camera" {
        tag = "MainCamera"
        position = (0, 4.4, -3.3)
        rotation = (52, 0, 0)
        Camera { fieldOfView = 60  backgroundColor = #f3e6ef }
    }
    object "Audio" {
        AudioSource { playOnAwake = false }
        AudioManagersoapcutting { levelcomplete = "sounds/win.wav"  hit = "sounds/cut.wav" }
    }
    object "Ground" {
        position = (0, -5.07, 0)
        BoxCollider { isTrigger = true  size = (500, 10, 500) }
        Ground { }
    }
    object "Table" {
        position = (0, -0.16, 0.5)
        scale = (9, 0.1, 7)
        MeshRenderer { mesh = "cube"  material = "materials/soap/table.mat" }
    }
    object "End Effects" {
        active = false
        position = (0, 0.6, 0)
        object "Confetti" {
            ParticleSystem { playOnAwake = true  loop = false  burstCount = 90  startLifetime = 1.6  startSpeed = 4
                             startSize = 0.09  startColor = #ff7fb0  gravityModifier = 0.7  shape = Sphere  radius = 0.4 }
        }
        object "Bubbles" {
            ParticleSystem { playOnAwake = true  loop = false  burstCount = 40  startLifetime = 2.2  startSpeed = 1.5
                             startSize = 0.16  startColor = #d8f4ffcc  gravityModifier = -0.15  shape = Sphere  radius = 0.8 }
        }
        object "Sparkles" {
            ParticleSystem { playOnAwake = true  loop = false  burstCount = 60  startLifetime = 1.2  startSpeed = 3
                             startSize = 0.06  startColor = #fff3a0  gravityModifier = 0.3  shape = Cone  angle = 35  radius = 0.2 }
        }
    }
}
