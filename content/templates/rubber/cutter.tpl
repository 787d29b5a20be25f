format 1
# The cutter: the player drags it over the wrapped object. It moves in the plane the camera
# sees (world y and z), in front of the object; the aim at its centre casts the cutting ray
# into the scene (world -x). The blade on the pivot turns away from where the cutter started;
# it is round about its pointing axis, so it looks the same whichever way it has turned.
object "Cutter" {
    position = (4, 12.2, 0)
    InputManager {
        aimCursor = @Cutter/Aim
        blade_Pivot = @Cutter/Pivot
        cutter = @Cutter
        speed = 420
        speedMul = 2
        defaultPos = (4, 12.2, 0)
        defaultRot = (0, 0, 90)
    }
    # Standing bands are on layer 8 (mask 256); nothing else stops the ray.
    AimCursor { aim = @Cutter/Aim  rayDistance = 12  layerMask = 256 }
    object "Pivot" {
        rotation = (0, 0, 90)
        object "Hub" {
            scale = (0.45, 0.45, 0.45)
            MeshRenderer { mesh = "sphere"  material = "materials/rubber/blade.mat" }
        }
        object "Edge" {
            position = (0.75, 0, 0)
            rotation = (0, 0, -90)
            scale = (0.35, 0.6, 0.35)
            MeshRenderer { mesh = "cone"  material = "materials/rubber/blade.mat" }
        }
        object "Handle" {
            position = (-0.75, 0, 0)
            rotation = (0, 0, 90)
            scale = (0.22, 0.35, 0.22)
            MeshRenderer { mesh = "capsule"  material = "materials/rubber/handle.mat" }
        }
    }
    object "Aim" {
        position = (0.2, 0, 0)
        rotation = (0, -90, 0)
        scale = (0.35, 0.35, 0.35)
        SpriteRenderer { sprite = "sprites/circle.png"  color = #ff3b3bdd  sortingOrder = 5 }
    }
}
