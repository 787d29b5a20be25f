#include "games/rubber/band_loop.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace games::rubber {

using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace {

float axis(const Vec3& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

Vec3 onAxes(int u, int v, float a, float b) {
    float c[3] = {0, 0, 0};
    c[u] = a;
    c[v] = b;
    return {c[0], c[1], c[2]};
}

Vec2 unit(const Vec2& d) {
    const float len = d.length();
    return len > 0 ? d / len : Vec2{1, 0};
}

float cross2(const Vec2& o, const Vec2& a, const Vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise hull (Andrew's monotone chain); collinear points are dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(2 * points.size());
    size_t k = 0;
    for (const Vec2& p : points) {
        while (k >= 2 && cross2(hull[k - 2], hull[k - 1], p) <= 1e-7f) --k;
        hull[k++] = p;
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross2(hull[k - 2], hull[k - 1], points[i]) <= 1e-7f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Where the body's surface crosses the plane: one piece per cut triangle, with the surface
// normals at its ends.
struct Crossing {
    Vec2 a, b;
    Vec3 na, nb;
};

std::vector<Crossing> crossings(const Mesh& body, const BandLoopShape& s, int u, int v) {
    // Normals go through the inverse transpose, so a squashed body still gives its true normals.
    const Mat4 inv = s.bodyToFrame.inverse();
    const bool hasNormals = body.normals.size() == body.positions.size();
    std::vector<Vec3> p(body.positions.size()), n(body.positions.size());
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = s.bodyToFrame.transformPoint(body.positions[i]);
        if (hasNormals) n[i] = normalThrough(inv, body.normals[i]);
    }
    std::vector<Crossing> out;
    for (size_t t = 0; t + 2 < body.indices.size(); t += 3) {
        const std::uint32_t idx[3] = {body.indices[t], body.indices[t + 1], body.indices[t + 2]};
        if (idx[0] >= p.size() || idx[1] >= p.size() || idx[2] >= p.size()) continue;
        const Vec3 face = cross(p[idx[1]] - p[idx[0]], p[idx[2]] - p[idx[0]]).normalized();
        Vec2 ends[2];
        Vec3 normals[2];
        int found = 0;
        for (int e = 0; e < 3 && found < 2; ++e) {
            const std::uint32_t i = idx[e], j = idx[(e + 1) % 3];
            const float di = axis(p[i], s.thinAxis), dj = axis(p[j], s.thinAxis);
            if ((di < 0) == (dj < 0)) continue;
            const float f = di / (di - dj);
            const Vec3 q = p[i] + (p[j] - p[i]) * f;
            ends[found] = {axis(q, u), axis(q, v)};
            normals[found] = hasNormals ? (n[i] + (n[j] - n[i]) * f).normalized() : face;
            ++found;
        }
        if (found < 2) continue;
        const Vec2 mid = (ends[0] + ends[1]) * 0.5f;
        if (std::fabs(mid.x) > s.reachU || std::fabs(mid.y) > s.reachV) continue;
        out.push_back({ends[0], ends[1], normals[0], normals[1]});
    }
    return out;
}

// A point of the loop's spine before it is lifted: on the hull, with the outline's outward
// direction in the plane there.
struct SpinePoint {
    Vec2 onHull;
    Vec2 outward;
};

std::vector<SpinePoint> roundedOutline(const std::vector<Vec2>& hull) {
    const size_t n = hull.size();
    float perimeter = 0;
    for (size_t i = 0; i < n; ++i) perimeter += distance(hull[i], hull[(i + 1) % n]);
    const float maxStep = std::max(perimeter / 40.0f, 1e-3f);
    constexpr float kArcStep = 15 * engine::kPi / 180;
    // A turn up to this is one side of a round outline drawn as a polygon (a ring's tube has 16
    // sides), not a corner of the body.
    constexpr float kSmoothTurn = 35 * engine::kPi / 180;
    auto outwardOf = [&hull, n](size_t i) {
        const Vec2 d = unit(hull[(i + 1) % n] - hull[i]);
        return Vec2{d.y, -d.x};
    };
    // A turn up to kSmoothTurn gets one point, facing between its two sides;
    // the sides next to it then turn their facing gradually, so an outline of many short sides
    // (a can, a ball) shades as one smooth curve while a box keeps its flat sides.
    auto turnAt = [&](size_t i, Vec2& in, Vec2& next) {
        in = outwardOf((i + n - 1) % n);
        next = outwardOf(i);
        return std::atan2(in.x * next.y - in.y * next.x, dot(in, next));
    };
    std::vector<SpinePoint> out;
    for (size_t i = 0; i < n; ++i) {
        Vec2 in, next;
        const float turn = turnAt(i, in, next);
        const int steps = static_cast<int>(std::ceil(std::fabs(turn) / kArcStep));
        const bool smoothHere = std::fabs(turn) <= kSmoothTurn;
        if (smoothHere) {
            out.push_back({hull[i], unit(in + next)});
        } else {
            for (int j = 0; j <= steps; ++j) {
                const float a = std::atan2(in.y, in.x) + turn * static_cast<float>(j) / static_cast<float>(steps);
                out.push_back({hull[i], {std::cos(a), std::sin(a)}});
            }
        }
        Vec2 nextIn, nextNext;
        const float nextTurn = turnAt((i + 1) % n, nextIn, nextNext);
        const bool smoothThere = std::fabs(nextTurn) <= kSmoothTurn;
        const Vec2 faceFrom = smoothHere ? unit(in + next) : next;
        const Vec2 faceTo = smoothThere ? unit(nextIn + nextNext) : next;
        const Vec2 from = hull[i], to = hull[(i + 1) % n];
        const int pieces = static_cast<int>(std::ceil(distance(from, to) / maxStep));
        for (int j = 1; j < pieces; ++j) {
            const float f = static_cast<float>(j) / static_cast<float>(pieces);
            out.push_back({from + (to - from) * f, unit(faceFrom + (faceTo - faceFrom) * f)});
        }
    }
    return out;
}

float distanceToPiece(const Vec2& p, const Crossing& c, float& along) {
    const Vec2 d = c.b - c.a;
    const float len2 = dot(d, d);
    along = len2 > 0 ? engine::clamp01(dot(p - c.a, d) / len2) : 0;
    return distance(p, c.a + d * along);
}

// The surface normal at a hull point: from the nearest cut piece, and among pieces meeting at a
// corner the one facing the way the loop faces there (`outward`, in frame coordinates).
Vec3 surfaceNormal(const std::vector<Crossing>& pieces, const Vec2& onHull, const Vec3& outward) {
    float best = 1e30f;
    for (const Crossing& c : pieces) {
        float along;
        best = std::min(best, distanceToPiece(onHull, c, along));
    }
    Vec3 chosen = outward;
    float facing = -2;
    for (const Crossing& c : pieces) {
        float along;
        if (distanceToPiece(onHull, c, along) > best + 1e-3f) continue;
        const Vec3 n = (c.na + (c.nb - c.na) * along).normalized();
        if (dot(n, outward) > facing) {
            facing = dot(n, outward);
            chosen = n;
        }
    }
    return chosen;
}

}  // namespace

Vec3 normalThrough(const Mat4& inverse, const Vec3& n) {
    return Vec3{inverse.at(0, 0) * n.x + inverse.at(1, 0) * n.y + inverse.at(2, 0) * n.z,
                inverse.at(0, 1) * n.x + inverse.at(1, 1) * n.y + inverse.at(2, 1) * n.z,
                inverse.at(0, 2) * n.x + inverse.at(1, 2) * n.y + inverse.at(2, 2) * n.z}
        .normalized();
}

std::optional<Mesh> buildBandLoop(const Mesh& body, const BandLoopShape& s) {
    const int k = s.thinAxis, u = (k + 1) % 3, v = (k + 2) % 3;
    const std::vector<Crossing> pieces = crossings(body, s, u, v);
    std::vector<Vec2> points;
    points.reserve(pieces.size() * 2);
    for (const Crossing& c : pieces) points.insert(points.end(), {c.a, c.b});
    const std::vector<Vec2> hull = convexHull(points);
    if (hull.size() < 3) return std::nullopt;

    const Vec3 across{k == 0 ? 1.0f : 0, k == 1 ? 1.0f : 0, k == 2 ? 1.0f : 0};
    const float offset = s.halfThickness + s.lift;
    // Tilt the band to lie flat on a surface that slopes across the plane (a ball away from its
    // equator, a box cut at a slant). The tilt is eased along the loop, so the band twists over
    // a corner between a straight side and a slanted one rather than snapping round.
    const std::vector<SpinePoint> spine = roundedOutline(hull);
    const size_t count = spine.size();
    std::vector<float> tilt(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const Vec3 m = onAxes(u, v, spine[i].outward.x, spine[i].outward.y);
        const Vec3 n = surfaceNormal(pieces, spine[i].onHull, m);
        const float a = dot(n, m), b = dot(n, across);
        if (a > 0.3f) tilt[i] = std::atan2(b, a);
    }
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<float> eased(count);
        for (size_t i = 0; i < count; ++i)
            eased[i] = (tilt[(i + count - 1) % count] + 2 * tilt[i] + tilt[(i + 1) % count]) * 0.25f;
        tilt.swap(eased);
    }
    std::vector<Vec3> centre, out;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 m = onAxes(u, v, spine[i].outward.x, spine[i].outward.y);
        const Vec3 dir = m * std::cos(tilt[i]) + across * std::sin(tilt[i]);
        centre.push_back(onAxes(u, v, spine[i].onHull.x, spine[i].onHull.y) + dir * offset);
        out.push_back(dir);
    }

    Mesh mesh;
    mesh.name = "band loop";
    const size_t rings = centre.size();
    const int sides = std::max(s.sides, 4);
    for (size_t i = 0; i < rings; ++i) {
        const Vec3 t = (centre[(i + 1) % rings] - centre[(i + rings - 1) % rings]).normalized();
        const Vec3 o = (out[i] - t * dot(out[i], t)).normalized();
        const Vec3 side = cross(t, o);
        for (int j = 0; j < sides; ++j) {
            const float phi = 2 * engine::kPi * static_cast<float>(j) / static_cast<float>(sides);
            const float c = std::cos(phi), sn = std::sin(phi);
            mesh.positions.push_back(centre[i] + o * (s.halfThickness * c) + side * (s.halfWidth * sn));
            mesh.normals.push_back((o * (c / s.halfThickness) + side * (sn / s.halfWidth)).normalized());
        }
    }
    const auto row = static_cast<std::uint32_t>(sides);
    for (size_t i = 0; i < rings; ++i) {
        const auto r0 = static_cast<std::uint32_t>(i) * row, r1 = static_cast<std::uint32_t>((i + 1) % rings) * row;
        for (std::uint32_t j = 0; j < row; ++j) {
            const std::uint32_t j1 = (j + 1) % row;
            mesh.indices.insert(mesh.indices.end(), {r0 + j, r1 + j, r1 + j1, r0 + j, r1 + j1, r0 + j1});
        }
    }
    // Front faces wind counter-clockwise seen from outside: turn them all if they came out the
    // other way (it depends on which way round the hull runs against the frame).
    const Vec3 e1 = mesh.positions[mesh.indices[1]] - mesh.positions[mesh.indices[0]];
    const Vec3 e2 = mesh.positions[mesh.indices[2]] - mesh.positions[mesh.indices[0]];
    if (dot(cross(e1, e2), mesh.normals[mesh.indices[0]]) < 0)
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    return mesh;
}

}  // namespace games::rubber
