#include "games/soap/soap_chip_mesh.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace games::soap {

using engine::Vec2;
using engine::Vec3;

std::shared_ptr<engine::Mesh> makeChipMesh(float rounding, float pictureShare) {
    constexpr float kHalf = 0.5f;
    const float radius = std::clamp(rounding, 0.0f, 1.0f) * kHalf;
    const float inner = kHalf - radius;
    // Grid lines across each face: the flat middle in one piece, each rounded band in two. A chip
    // is small on the screen and its normals are the rounded box's own, so that reads smooth at
    // 300 triangles; hundreds of chips can be in the air at once.
    const float lines[] = {-kHalf, -(inner + kHalf) * 0.5f, -inner, inner, (inner + kHalf) * 0.5f, kHalf};
    constexpr int kSteps = static_cast<int>(std::size(lines)) - 1;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "soap chip";
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign : {1, -1}) {
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (int i = 0; i <= kSteps; ++i) {
                for (int j = 0; j <= kSteps; ++j) {
                    // A point of the cube's face, then pushed out from the inner box onto the
                    // rounded one; the push gives the normal.
                    const float a = lines[i], b = lines[j];
                    float q[3];
                    q[axis] = static_cast<float>(sign) * kHalf;
                    q[(axis + 1) % 3] = a;
                    q[(axis + 2) % 3] = b;
                    const Vec3 onFace{q[0], q[1], q[2]};
                    const Vec3 core{std::clamp(onFace.x, -inner, inner), std::clamp(onFace.y, -inner, inner),
                                    std::clamp(onFace.z, -inner, inner)};
                    const Vec3 out = onFace - core;
                    const Vec3 normal = out.length() > 1e-6f ? out.normalized() : Vec3{};
                    mesh->positions.push_back(core + normal * radius);
                    mesh->normals.push_back(normal);
                    mesh->uvs.push_back(Vec2{a, b} * pictureShare + Vec2{0.5f, 0.5f});
                }
            }
            for (int i = 0; i < kSteps; ++i) {
                for (int j = 0; j < kSteps; ++j) {
                    const std::uint32_t p = base + static_cast<std::uint32_t>(i * (kSteps + 1) + j);
                    const std::uint32_t right = p + kSteps + 1, up = p + 1, both = p + kSteps + 2;
                    // Turned to face out: the face's own axes make a right-handed pair on the
                    // positive side and a left-handed one on the negative side.
                    if (sign > 0) mesh->indices.insert(mesh->indices.end(), {p, right, both, p, both, up});
                    else mesh->indices.insert(mesh->indices.end(), {p, both, right, p, up, both});
                }
            }
        }
    }
    mesh->markChanged();
    return mesh;
}

}  // namespace games::soap
