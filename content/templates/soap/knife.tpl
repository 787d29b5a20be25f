format 1
# The knife, at the scene root and named "Knife". In its own frame the blade runs along x, its
# sharp edge at the origin and its spine towards -z; tilted to 90 degrees about x the edge points
# down onto the soap and the blade stands as a wall across the stroke. The level places it over
# its home column at the height of the top layer's middle.
#
# Sharp: a thin trigger along the edge that shaves what it touches (cutting mode only; off at
# first, as the knife starts in its pushing pose).
# Blunt: a solid strip on the back of the blade that knocks loose pieces away (pushing mode only).
# Blade: the solid body of the blade, always on, which sweeps shaved pieces off the bar.
object "Knife" {
    rotation = (110, 15, 0)
    Rigidbody { isKinematic = true  useGravity = false }
    Knife { }
    KnifeControl { speed = 225 }
    object "Model" {
        # Drawn by the meshes of games/soap/tools/make_knife_meshes.py, in this frame: a bevelled
        # blade with a rounded spine and a curved tip, and a rounded handle.
        object "Blade" {
            MeshRenderer { mesh = "meshes/soap/knife_blade.obj"  material = "materials/soap/blade.mat" }
        }
        object "Handle" {
            position = (1.55, 0, -0.42)
            MeshRenderer { mesh = "meshes/soap/knife_handle.obj"  material = "materials/soap/handle.mat" }
        }
    }
    object "Edges" {
        Knife_Colliders { sharpEdge = @Knife/Edges/Sharp  dummy = @Knife/Edges/Blade  bluntEdge = @Knife/Edges/Blunt }
        object "Sharp" {
            active = false
            BoxCollider { isTrigger = true  size = (2.4, 0.04, 0.05) }
            Knife_Sharpe { }
        }
        object "Blunt" {
            position = (0, 0.035, -0.06)
            BoxCollider { size = (2.4, 0.03, 0.1) }
            Knife_Blunt { }
        }
        object "Blade" {
            position = (0, 0, -0.3)
            BoxCollider { size = (2.4, 0.03, 0.46)  friction = 0.2 }
        }
    }
}
