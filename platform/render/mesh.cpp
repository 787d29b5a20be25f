/*
 * Keeps triangle geometry in plain arrays, with a version counter standing for their state, and
 * finds meshes by path. Code that edits the arrays directly has to call markChanged(), or bounds()
 * goes on returning the old box; recalculateNormals() and assignment raise the version themselves.
 * Loading tries the built-in shapes, then the prepared form, then the .obj source.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <limits>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/obj_mesh.h"
#include "platform/render/prepared_assets.h"
#include "platform/render/render_ids.h"
#include "platform/render/texture.h"

namespace engine {

Mesh::Mesh() : id_(nextRenderId()) {}

// The version and the cached bounds are not copied; the new mesh starts at version 0 and measures
// its box on first use.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      blendShapes(o.blendShapes),
      id_(nextRenderId()) {}

// The id stays and the version goes up, which also makes the cached bounds stale.
Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    positions = o.positions;
    normals = o.normals;
    uvs = o.uvs;
    colors = o.colors;
    indices = o.indices;
    blendShapes = o.blendShapes;
    ++version_;
    return *this;
}

// Matches the exact name; among duplicates the first wins.
int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// Discards the old normals and sums the face normals at each vertex. Vertices shared by index come
// out smooth, while separate vertices at one position keep a hard edge.
void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    // An incomplete triple at the end is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product is left unnormalised, so larger faces weigh more: a right triangle
        // with legs of 1 adds length 1, with legs of 2 length 4.
        Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.normalized();
    ++version_;
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return {};
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (const Vec3& p : positions) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    return lo;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return {};
    // lowest() is needed because min() is the smallest positive float, which would give a wrong
    // corner for a mesh lying wholly at negative coordinates.
    Vec3 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vec3& p : positions) hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    return hi;
}

// Returns a reference to the cache, so the values behind it change when a later call measures
// again.
const Mesh::Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        bounds_ = {boundsMin(), boundsMax()};
        boundsVersion_ = version_;
    }
    return bounds_;
}

// Reports only the first problem found. A mesh with no data at all passes.
std::string Mesh::validate() const {
    const size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) return "normals and positions differ in count";
    if (!uvs.empty() && uvs.size() != n) return "texture coordinates and positions differ in count";
    if (!colors.empty() && colors.size() != n) return "vertex colours and positions differ in count";
    if (indices.size() % 3 != 0) return "index count is not a multiple of 3";
    for (std::uint32_t i : indices)
        if (i >= n) return "index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)";
    for (const BlendShape& s : blendShapes) {
        if (s.deltaPositions.size() != n) return "blend shape '" + s.name + "' has a different vertex count";
        if (!s.deltaNormals.empty() && s.deltaNormals.size() != n)
            return "blend shape '" + s.name + "' has a different normal count";
    }
    return "";
}

std::shared_ptr<Mesh> loadMeshAsset(const std::string& path, Assets& assets, std::string& error) {
    if (auto builtin = makeBuiltinMesh(path)) return builtin;
    // The length test comes first, as size() - 4 would wrap around on a shorter path. The match is
    // case-sensitive, so ".OBJ" is refused.
    if (path.size() < 4 || path.substr(path.size() - 4) != ".obj") {
        error = "mesh '" + path +
                "': neither a built-in mesh (cube, sphere, cylinder, capsule, plane, quad, torus, cone) nor an .obj file";
        return nullptr;
    }
    if (const PreparedEntry* ready = assets.prepared(path, PreparedKind::Mesh, kPreparedMeshFormat)) {
        // Prepared data that does not decode is not fatal: its reason goes to the log, `error`
        // stays untouched, and the source is parsed instead.
        std::string why;
        if (auto mesh = decodePreparedMesh(ready->data, path, why)) return mesh;
        logWarning(why, "; reading the source");
    }
    std::string text;
    if (!readContentFile(assets, path, text, error)) return nullptr;
    return parseObj(text, path, error);
}

}  // namespace engine
