// The built-in meshes, made procedurally.
#include <functional>

#include "platform/render/mesh.h"

namespace engine {

namespace {

// The three arrays grow together, so one index addresses the position, normal and uv of the same
// vertex. addSquash relies on this.
void addVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// Splits the quad along its a-c diagonal. The corners must be given in order around the edge;
// swapping two neighbours would fold the quad over itself.
void addQuadIndices(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around y: `profile(t)` gives (radius, y) and the profile normal
// (outward radial part, y part) for t from 0 (bottom) to 1 (top).
void addLathe(Mesh& m, int segments, int rings, const std::function<void(float, float&, float&, float&, float&)>& profile) {
    // Indices are offset by the vertices already present, so a lathe can be added to a mesh that
    // has other parts.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        float radius, y, nr, ny;
        profile(t, radius, y, nr, ny);
        // One vertex more than there are segments: the last column lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2 * kPi;
            float cx = std::cos(a), sz = std::sin(a);
            // The profile normal is turned around y together with the point and normalized here,
            // so a profile may return one of any length above zero.
            addVertex(m, {cx * radius, y, sz * radius}, Vec3{cx * nr, ny, sz * nr}.normalized(), {u, t});
        }
    }
    // Vertices per ring. With 32 segments a row is 33, so the vertex right above number 5 is
    // number 38.
    auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = base + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            addQuadIndices(m, a, a + row, a + row + 1, a + 1);
        }
}

// A flat disc facing up (ny = 1) or down (ny = -1) at height y.
void addDisc(Mesh& m, int segments, float radius, float y, float ny) {
    // The centre vertex comes first and the rim follows it directly. The disc has vertices of its
    // own, so its flat normals are not shared with a side wall that meets it.
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    addVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        addVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, {0, ny, 0},
                  {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        // Rim vertex s. The rim holds segments + 1 vertices, so i + 1 still exists for the last
        // slice and no wrap to the start is needed.
        auto i = centre + 1 + static_cast<std::uint32_t>(s);
        m.indices.insert(m.indices.end(), {centre, i + 1, i});
    }
}

// Every face gets its own four vertices, 24 in all, because the three faces that meet at a corner
// need different normals there.
void cube(Mesh& m) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // With v = cross(n, u) the corner order below turns the same way around n on all six
        // faces, so the triangles of each face wind outwards.
        Vec3 v = cross(n, u);
        auto base = static_cast<std::uint32_t>(m.positions.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so corner (-1, 1) lands at (0.5,
        // -0.5, 0.5) with uv (0, 1).
        for (const auto& c : corners) addVertex(m, (n + u * c[0] + v * c[1]) * 0.5f, n, {(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        addQuadIndices(m, base, base + 1, base + 2, base + 3);
    }
}

void sphere(Mesh& m) {
    addLathe(m, 32, 16, [](float t, float& r, float& y, float& nr, float& ny) {
        // Latitude from -90 to 90 degrees. The radius shrinks to about zero at both ends, so the
        // quads next to a pole collapse to single triangles.
        float a = (t - 0.5f) * kPi;
        r = std::cos(a) * 0.5f;
        y = std::sin(a) * 0.5f;
        nr = std::cos(a);
        ny = std::sin(a);
    });
}

void cylinder(Mesh& m) {
    addLathe(m, 32, 1, [](float t, float& r, float& y, float& nr, float& ny) {
        r = 0.5f;
        // The side runs from y = -1 to y = 1, two units high, and the discs below must stay at
        // these same heights to close it.
        y = t * 2 - 1;
        nr = 1;
        ny = 0;
    });
    addDisc(m, 32, 0.5f, 1, 1);
    addDisc(m, 32, 0.5f, -1, -1);
}

void capsule(Mesh& m) {
    // Bottom half sphere, straight middle, top half sphere: one profile of 8 + 1 + 8 rings.
    const int cap = 8;
    addLathe(m, 32, 2 * cap + 1, [](float t, float& r, float& y, float& nr, float& ny) {
        // Each ring lands on a whole k from 0 to 17. Ring 4 gives a = -45 degrees, radius 0.354
        // and y = -0.854.
        float k = t * (2 * cap + 1);
        float a;
        float centre;
        if (k <= cap) {
            a = (k / cap - 1) * kPi * 0.5f;  // -90 .. 0 degrees
            centre = -0.5f;
        } else if (k >= cap + 1) {
            a = ((k - cap - 1) / cap) * kPi * 0.5f;  // 0 .. 90 degrees
            centre = 0.5f;
        } else {
            a = 0;
            // Reached only for k strictly between 8 and 9, for instance when rounding puts a ring
            // just past 8. It joins both neighbouring branches without a step.
            centre = k - cap - 0.5f;  // -0.5 .. 0.5
        }
        r = std::cos(a) * 0.5f;
        y = centre + std::sin(a) * 0.5f;
        nr = std::cos(a);
        ny = std::sin(a);
    });
}

void plane(Mesh& m) {
    const int n = 10;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float u = static_cast<float>(x) / n, v = static_cast<float>(z) / n;
            addVertex(m, {u * 10 - 5, 0, v * 10 - 5}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Rows hold n + 1 = 11 vertices. The index has no base offset, so the mesh must be
            // empty when this runs; quad and torus need the same.
            auto a = static_cast<std::uint32_t>(z * (n + 1) + x);
            addQuadIndices(m, a, a + n + 1, a + n + 2, a + 1);
        }
}

void quad(Mesh& m) {
    addVertex(m, {-0.5f, -0.5f, 0}, {0, 0, -1}, {0, 0});
    addVertex(m, {0.5f, -0.5f, 0}, {0, 0, -1}, {1, 0});
    addVertex(m, {0.5f, 0.5f, 0}, {0, 0, -1}, {1, 1});
    addVertex(m, {-0.5f, 0.5f, 0}, {0, 0, -1}, {0, 1});
    addQuadIndices(m, 0, 1, 2, 3);
}

void torus(Mesh& m) {
    const int major = 32, minor = 16;
    const float R = 0.5f, r = 0.2f;
    for (int i = 0; i <= major; ++i) {
        float u = static_cast<float>(i) / major, a = u * 2 * kPi;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= minor; ++j) {
            float v = static_cast<float>(j) / minor, b = v * 2 * kPi;
            // dir is a unit vector at right angles to y, so n already has length 1 and needs no
            // normalizing.
            Vec3 n = dir * std::cos(b) + Vec3{0, std::sin(b), 0};
            // R is the distance from the axis to the middle of the tube and r the tube's radius,
            // so the ring reaches from 0.3 to 0.7 around y.
            addVertex(m, dir * R + n * r, n, {u, v});
        }
    }
    for (int i = 0; i < major; ++i)
        for (int j = 0; j < minor; ++j) {
            auto a = static_cast<std::uint32_t>(i * (minor + 1) + j);
            addQuadIndices(m, a, a + 1, a + minor + 2, a + minor + 1);
        }
}

void cone(Mesh& m) {
    // Apex at y = 0.5, base of radius 0.5 at y = -0.5; the side normal leans up by atan(0.5).
    addLathe(m, 32, 1, [](float t, float& r, float& y, float& nr, float& ny) {
        // The top ring has radius 0: its 33 vertices share the apex position but keep separate
        // normals, so shading follows each side.
        r = 0.5f * (1 - t);
        y = t - 0.5f;
        nr = 1;
        ny = 0.5f;
    });
    addDisc(m, 32, 0.5f, -0.5f, -1);
}

// Half as high, a quarter wider: a soft object pressed from above.
void addSquash(Mesh& m) {
    const Vec3 scale{1.25f, 0.5f, 1.25f};
    BlendShape s;
    s.name = "squash";
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3& p = m.positions[i];
        // Blend shapes store offsets, not targets: the point (0.5, 0.5, 0.5) moves to (0.625,
        // 0.25, 0.625), stored as (0.125, -0.25, 0.125).
        s.deltaPositions.push_back(scaleVec(p, scale) - p);
        const Vec3& n = m.normals[i];
        // Normals are divided by the scale, not multiplied. Flattening a slope turns its normal
        // towards y, and only the inverse scale keeps it at right angles to the surface.
        s.deltaNormals.push_back(Vec3{n.x / scale.x, n.y / scale.y, n.z / scale.z}.normalized() - n);
    }
    m.blendShapes.push_back(std::move(s));
}

struct Builtin {
    const char* name;
    void (*build)(Mesh&);
};
// Both functions below search this table, so a new shape needs just one entry here. Names match
// exactly, case included.
constexpr Builtin kBuiltins[] = {{"cube", cube},   {"sphere", sphere}, {"cylinder", cylinder}, {"capsule", capsule},
                                 {"plane", plane}, {"quad", quad},     {"torus", torus},       {"cone", cone}};

}  // namespace

bool isBuiltinMesh(std::string_view name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) return true;
    return false;
}

// Builds a new mesh on every call and returns null for an unknown name. The squash shape must come
// after the build, since it is derived from the finished vertices.
std::shared_ptr<Mesh> makeBuiltinMesh(std::string_view name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) {
            auto m = std::make_shared<Mesh>();
            m->name = b.name;
            b.build(*m);
            addSquash(*m);
            return m;
        }
    return nullptr;
}

}  // namespace engine
