#pragma once
// Triangle meshes: positions, normals, texture coordinates, vertex colours, indices and blend
// shapes.
//
// A mesh asset path is either a built-in name ("cube", "sphere", "cylinder", "capsule", "plane",
// "quad", "torus", "cone"; sizes as a game engine's usual primitives: a unit cube, a sphere of
// diameter 1, a cylinder and capsule 2 high and 1 wide, a 10 x 10 plane facing up, a 1 x 1 quad
// facing -z) or a Wavefront .obj file (see obj_mesh.h for the blend-shape convention).
// Every built-in mesh carries one blend shape, "squash": at weight 100 it is half as high and a
// quarter wider.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Assets;

struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaPositions;  // one per vertex: target minus base
    std::vector<Vec3> deltaNormals;    // empty, or one per vertex
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);  // a copy is a new mesh with its own id
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // empty or one per position
    std::vector<Vec2> uvs;               // empty or one per position
    std::vector<Color> colors;           // empty (white) or one per position; multiplies the material
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<BlendShape> blendShapes;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int blendShapeIndex(std::string_view shapeName) const;  // -1 when missing

    // Call after editing the arrays so that drawing picks the change up.
    void markChanged() { ++version_; }
    void recalculateNormals();
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
    // Both corners of the box around the positions, kept until the next markChanged().
    struct Bounds {
        Vec3 min, max;
    };
    const Bounds& bounds() const;
    // "" when consistent, else what is wrong (an index out of range, array sizes that differ).
    std::string validate() const;

    std::uint64_t id() const { return id_; }
    unsigned version() const { return version_; }

private:
    std::uint64_t id_;
    unsigned version_ = 0;
    mutable Bounds bounds_;
    mutable unsigned boundsVersion_ = ~0u;
};

// A new copy of a built-in mesh, or null when `name` is not one.
std::shared_ptr<Mesh> makeBuiltinMesh(std::string_view name);
bool isBuiltinMesh(std::string_view name);

// Asset loader: built-in names and .obj files (their prepared form when it is current).
std::shared_ptr<Mesh> loadMeshAsset(const std::string& path, Assets& assets, std::string& error);

}  // namespace engine
