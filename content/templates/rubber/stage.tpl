format 1
# What every rubber band level stands on: the camera (on the +x side, looking along -x at the
# object around (0, 7, 0)), the ground that settles the loose bands, the point they are thrown
# at, the win effects and the environment hook.
object "Stage" {
    object "Main Camera" {
        tag = "MainCamera"
        position = (34, 8, 0)
        rotation = (2, -90, 0)
        Camera { fieldOfView = 31  backgroundColor = #f4d9c4 }
    }
    object "Ground" {
        position = (-6, -0.5, 0)
        scale = (40, 1, 40)
        MeshRenderer { mesh = "cube"  material = "materials/rubber/ground.mat" }
        BoxCollider { }
        Ground_RubberBand { }
    }
    # Behind the object and to the right: bands fly back over it and fall beside it.
    object "Target" { position = (-6, 0, 8) }
    object "Confetti" {
        position = (1, 13, 0)
        rotation = (-90, 0, 0)
        ParticleSystem {
            playOnAwake = false  loop = false  duration = 0.5  burstCount = 70  emissionRate = 0
            startLifetime = 2.2  startSpeed = 9  startSize = 0.22  startColor = #ffd24a
            gravityModifier = 0.8  shape = Cone  angle = 40  radius = 1.5
        }
    }
    object "Purple Blast" {
        position = (1, 7, 0)
        ParticleSystem {
            playOnAwake = false  loop = false  duration = 0.3  burstCount = 50  emissionRate = 0
            startLifetime = 0.9  startSpeed = 7  startSize = 0.3  startColor = #a15cf0
            gravityModifier = 0.2  shape = Sphere  radius = 1
        }
    }
    object "Environment" { EnvironmentManager { } }
}
