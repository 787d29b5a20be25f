#include "games/soap/soap_bar_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace games::soap {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPebblePower = 2.6f;  // between an ellipse (2) and a box: a pebble's flat sides
constexpr float kOnSide = 1e-4f;      // how close to a cell side a footprint corner counts as on it
constexpr float kStep = 0.045f;       // longest edge piece where the top is rounded

// The superellipse |x / a|^p + |y / b|^p = 1 as a distance: its level set (|x/a|^p + |y/b|^p)^(1/p) - 1
// divided by the length of its gradient, which is exact enough near the outline. The gradient is
// worked out in closed form, so one distance costs three powers (none for the ellipse).
float superellipseDistance(Vec2 p, Vec2 half, float power) {
    const float x = std::fabs(p.x / half.x), y = std::fabs(p.y / half.y);
    float xp, yp, level;
    if (power == 2.0f) {
        xp = x * x;
        yp = y * y;
        level = std::sqrt(xp + yp);
    } else {
        xp = std::pow(x, power);
        yp = std::pow(y, power);
        level = std::pow(xp + yp, 1.0f / power);
    }
    const float sum = xp + yp;
    if (sum < 1e-20f) return -std::min(half.x, half.y);  // the centre
    // d level / dx = level / sum * x^(p-1) / a, and x^(p-1) = x^p / x.
    const float gx = x > 1e-12f ? level / sum * (xp / x) / half.x : 0.0f;
    const float gy = y > 1e-12f ? level / sum * (yp / y) / half.y : 0.0f;
    const float g = std::sqrt(gx * gx + gy * gy);
    return g > 1e-6f ? (level - 1.0f) / g : level - 1.0f;
}

// Where the ray from the centre along `dir` leaves the superellipse.
float superellipseReach(Vec2 dir, Vec2 half, float power) {
    const float x = std::fabs(dir.x / half.x), y = std::fabs(dir.y / half.y);
    const float level = power == 2.0f ? std::sqrt(x * x + y * y) : std::pow(std::pow(x, power) + std::pow(y, power), 1.0f / power);
    return level > 1e-12f ? 1.0f / level : 0.0f;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(engine::dot(p - a, ab) / std::max(engine::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return (p - (a + ab * t)).length();
}

Vec2 normalized2(Vec2 v) {
    const float l = v.length();
    return l > 1e-9f ? v / l : Vec2{1, 0};
}

// The cells a fitted outline must stay on, filed by their place on a grid of cell-sized
// squares, so that finding the cells under a point looks at the few around it, not at all. The
// slots lie in one array (each slot's cells from `first_[slot]` up to `first_[slot + 1]`), since
// a fit asks this thousands of times.
class CellGrid {
public:
    CellGrid(const std::vector<Vec2>& cells, float half) : half_(half) {
        if (cells.empty()) return;
        lo_ = cells.front();
        Vec2 hi = cells.front();
        for (const Vec2& c : cells) {
            lo_ = {std::min(lo_.x, c.x), std::min(lo_.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        pitch_ = std::max(2 * half, 1e-4f);
        columns_ = static_cast<int>((hi.x - lo_.x) / pitch_) + 1;
        rows_ = static_cast<int>((hi.y - lo_.y) / pitch_) + 1;
        first_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
        for (const Vec2& c : cells) ++first_[slot(column(c.x), row(c.y)) + 1];
        for (size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
        cells_.resize(cells.size());
        std::vector<int> filled(first_.begin(), first_.end() - 1);
        for (const Vec2& c : cells) cells_[static_cast<size_t>(filled[slot(column(c.x), row(c.y))]++)] = c;
    }

    bool covers(Vec2 p) const {
        const int c0 = column(p.x), r0 = row(p.y);
        const int cFrom = std::max(c0 - 1, 0), cTo = std::min(c0 + 1, columns_ - 1);
        for (int r = std::max(r0 - 1, 0); r <= std::min(r0 + 1, rows_ - 1); ++r) {
            const auto from = static_cast<size_t>(first_[slot(cFrom, r)]), to = static_cast<size_t>(first_[slot(cTo, r) + 1]);
            for (size_t i = from; i < to; ++i)
                if (std::fabs(p.x - cells_[i].x) <= half_ + 1e-4f && std::fabs(p.y - cells_[i].y) <= half_ + 1e-4f) return true;
        }
        return false;
    }

private:
    int column(float x) const { return std::clamp(static_cast<int>(std::floor((x - lo_.x) / pitch_ + 0.5f)), 0, std::max(columns_ - 1, 0)); }
    int row(float y) const { return std::clamp(static_cast<int>(std::floor((y - lo_.y) / pitch_ + 0.5f)), 0, std::max(rows_ - 1, 0)); }
    size_t slot(int c, int r) const { return static_cast<size_t>(c + r * columns_); }

    float half_;
    Vec2 lo_;
    float pitch_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<int> first_;
    std::vector<Vec2> cells_;
};

constexpr int kProbePoints = 192;

Vec2 directionOf(int i, int points) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    return {std::cos(angle), std::sin(angle)};
}

// Whether outlines stay on the cells, asked point by point round the edge for each size a fit
// tries. The directions are worked out once. A size that fails mostly fails where the last one
// did, so the round starts there: a failing size is told at its first point, not after a
// hundred good ones.
class EdgeProbe {
public:
    explicit EdgeProbe(const CellGrid& cells) : cells_(cells) {
        for (int i = 0; i < kProbePoints; ++i) directions_[static_cast<size_t>(i)] = directionOf(i, kProbePoints);
    }

    bool onCells(const BarOutline& o) {
        for (int k = 0; k < kProbePoints; ++k) {
            const int i = (lastMiss_ + k) % kProbePoints;
            const Vec2 p = o.edgePointAlong(directions_[static_cast<size_t>(i)]);
            const Vec2 in = p + normalized2(o.centre - p) * 1e-3f;
            if (!cells_.covers(in)) {
                lastMiss_ = i;
                return false;
            }
        }
        return true;
    }

private:
    const CellGrid& cells_;
    std::array<Vec2, kProbePoints> directions_;
    int lastMiss_ = 0;
};

// Keeps the part of a convex polygon on the inner (left) side of the line a -> b.
// A polygon wholly on that side comes back as it is, without a copy.
void clipLeft(std::vector<Vec2>& poly, Vec2 a, Vec2 b) {
    auto side = [&](Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    if (std::all_of(poly.begin(), poly.end(), [&](Vec2 p) { return side(p) >= 0; })) return;
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    poly = std::move(out);
}

float polygonArea(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Collects vertices and triangles, turning each triangle to face the way its normals point.
class Builder {
public:
    Builder(engine::Mesh& mesh, float uvSize) : mesh_(mesh), uvScale_(1.0f / uvSize) {}

    // Room for so many more, grown at least twofold so that cell after cell into one mesh
    // still costs few moves.
    void room(size_t vertices, size_t indices) {
        auto grow = [](auto& v, size_t more) {
            if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
        };
        grow(mesh_.positions, vertices);
        grow(mesh_.normals, vertices);
        grow(mesh_.uvs, vertices);
        grow(mesh_.indices, indices);
    }

    std::uint32_t vertex(Vec3 p, Vec3 n, engine::Vec2 uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv * uvScale_ + Vec2{0.5f, 0.5f});
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }
    // Seen from above: x and z.
    std::uint32_t flat(Vec3 p, Vec3 n) { return vertex(p, n, {p.x, p.z}); }
    // Seen from the side: along the side and up.
    std::uint32_t upright(Vec3 p, Vec3 n) { return vertex(p, n, {p.x + p.z, p.y}); }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 pa = mesh_.positions[a], pb = mesh_.positions[b], pc = mesh_.positions[c];
        const Vec3 facing = engine::cross(pb - pa, pc - pa);
        if (facing.length() < 1e-12f) return;
        const Vec3 wanted = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        if (engine::dot(facing, wanted) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    engine::Mesh& mesh_;
    float uvScale_;
};

int piecesAlong(float length, bool fine) { return fine ? std::max(1, static_cast<int>(std::ceil(length / kStep))) : 1; }

// Where a ray from the centre along `a` (x, y >= 0: the outlines are mirrored on both axes)
// leaves a convex polygon rounded off by `radius`, given by its three corners in the first
// quarter, from the x axis round to the y axis. The rounded edge is the polygon's sides moved out by the
// radius and arcs round its corners; the ray leaves through one of them. -1 when none is hit
// (a ray along a joint that rounding missed): the caller then searches.
float leaveRounded(Vec2 a, const std::array<Vec2, 3>& corners, float radius) {
    auto cross2 = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    constexpr size_t n = 3;
    std::array<Vec2, n - 1> normals;  // outward, side i from corner i to i + 1
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 d = corners[i + 1] - corners[i];
        normals[i] = normalized2({d.y, -d.x});
    }
    float best = -1;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 m = normals[i];
        const float towards = engine::dot(a, m);
        if (towards <= 1e-9f) continue;
        const float t = (engine::dot(corners[i], m) + radius) / towards;
        const Vec2 side = corners[i + 1] - corners[i];
        const float length2 = engine::dot(side, side);
        const float s = length2 > 1e-12f ? engine::dot(a * t - m * radius - corners[i], side) / length2 : 0.0f;
        if (s >= -1e-5f && s <= 1 + 1e-5f) best = std::max(best, t);
    }
    if (radius > 1e-7f) {
        for (size_t i = 0; i < n; ++i) {
            // The arc between the sides either side; beyond the axes the mirrored side's.
            const Vec2 before = i > 0 ? normals[i - 1] : Vec2{normals[0].x, -normals[0].y};
            const Vec2 after = i + 1 < n ? normals[i] : Vec2{-normals[n - 2].x, normals[n - 2].y};
            const float along = engine::dot(a, corners[i]);
            const float disc = along * along - engine::dot(corners[i], corners[i]) + radius * radius;
            if (disc < 0) continue;
            const float t = along + std::sqrt(disc);
            const Vec2 w = (a * t - corners[i]) / radius;
            if (cross2(before, w) >= -1e-5f && cross2(w, after) >= -1e-5f) best = std::max(best, t);
        }
    }
    return best;
}

}  // namespace

void SpanList::remove(Span covered) {
    std::array<Span, kCapacity> was = items_;
    const size_t n = count_;
    count_ = 0;
    for (size_t i = 0; i < n; ++i) {
        const Span s = was[i];
        if (covered.to <= s.from || covered.from >= s.to) {
            push_back(s);
            continue;
        }
        if (covered.from > s.from) push_back({s.from, covered.from});
        if (covered.to < s.to) push_back({covered.to, s.to});
    }
}

bool parseBarShape(const std::string& name, BarShape& out) {
    if (name == "bar") out = BarShape::Bar;
    else if (name == "pebble") out = BarShape::Pebble;
    else if (name == "disc") out = BarShape::Disc;
    else if (name == "hexagon") out = BarShape::Hexagon;
    else return false;
    return true;
}

float BarOutline::distance(Vec2 p) const {
    const Vec2 q = p - centre;
    switch (shape) {
        case BarShape::Bar: {
            const float c = std::min(corner, std::min(half.x, half.y));
            const float dx = std::fabs(q.x) - (half.x - c), dy = std::fabs(q.y) - (half.y - c);
            const float outside = Vec2{std::max(dx, 0.0f), std::max(dy, 0.0f)}.length();
            return outside + std::min(std::max(dx, dy), 0.0f) - c;
        }
        case BarShape::Hexagon: {
            // Points at +-x, flat along z: corners (+-half.x, 0) and (+-w, +-half.y), rounded
            // by `corner`: the distance to the hexagon drawn in by it, less it again.
            const float w = std::max(0.0f, half.x - half.y / std::sqrt(3.0f));
            const Vec2 n = normalized2({half.y, half.x - w});
            const float c = std::clamp(corner, 0.0f, 0.5f * half.y);
            const float top = half.y - c, reach = n.x * half.x - c;  // the drawn-in edges: y = top, n . a = reach
            const Vec2 point{reach / n.x, 0}, shoulder{(reach - n.y * top) / n.x, top};
            const Vec2 a{std::fabs(q.x), std::fabs(q.y)};
            const float edge = std::min(segmentDistance(a, point, shoulder), segmentDistance(a, shoulder, {0, top}));
            const bool inside = a.y <= top && engine::dot(n, a) <= reach;
            return (inside ? -edge : edge) - c;
        }
        case BarShape::Pebble: return superellipseDistance(q, half, kPebblePower);
        case BarShape::Disc: return superellipseDistance(q, half, 2.0f);
    }
    return 0;
}

Vec2 BarOutline::normal(Vec2 p) const {
    if (shape == BarShape::Pebble || shape == BarShape::Disc) {
        // Along the level set's gradient: (x/a)^(p-1) / a and (y/b)^(p-1) / b, signs kept.
        const float power = shape == BarShape::Pebble ? kPebblePower : 2.0f;
        const Vec2 q = p - centre;
        const float x = std::fabs(q.x / half.x), y = std::fabs(q.y / half.y);
        const float gx = (power == 2.0f ? x : std::pow(x, power - 1)) / half.x, gy = (power == 2.0f ? y : std::pow(y, power - 1)) / half.y;
        if (gx * gx + gy * gy > 1e-18f) return normalized2({std::copysign(gx, q.x), std::copysign(gy, q.y)});
    }
    const float e = 1e-3f;
    return normalized2({distance({p.x + e, p.y}) - distance({p.x - e, p.y}), distance({p.x, p.y + e}) - distance({p.x, p.y - e})});
}

Vec2 BarOutline::edgePoint(int i, int points) const { return edgePointAlong(directionOf(i, points)); }

Vec2 BarOutline::edgePointAlong(Vec2 dir) const {
    if (shape == BarShape::Pebble || shape == BarShape::Disc)
        return centre + dir * superellipseReach(dir, half, shape == BarShape::Pebble ? kPebblePower : 2.0f);
    // The rounded rectangle and the rounded hexagon in closed form, as their distances give them.
    const Vec2 a{std::fabs(dir.x), std::fabs(dir.y)};
    float leave = -1;
    if (shape == BarShape::Bar) {
        const float c = std::min(corner, std::min(half.x, half.y));
        const Vec2 inner = half - Vec2{c, c};
        leave = leaveRounded(a, {Vec2{inner.x, 0}, inner, Vec2{0, inner.y}}, c);
    } else if (shape == BarShape::Hexagon) {
        const float w = std::max(0.0f, half.x - half.y / std::sqrt(3.0f));
        const Vec2 n = normalized2({half.y, half.x - w});
        const float c = std::clamp(corner, 0.0f, 0.5f * half.y);
        const float top = half.y - c, reach = n.x * half.x - c;
        leave = leaveRounded(a, {Vec2{reach / n.x, 0}, Vec2{(reach - n.y * top) / n.x, top}, Vec2{0, top}}, c);
    }
    if (leave >= 0) return centre + dir * leave;
    const float reach = 2 * std::max(half.x, half.y) + 1;
    float in = 0, out = reach;
    for (int k = 0; k < 28; ++k) {
        const float mid = (in + out) * 0.5f;
        (distance(centre + dir * mid) < 0 ? in : out) = mid;
    }
    return centre + dir * in;
}

std::vector<Vec2> BarOutline::polygon(int points) const {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) out.push_back(edgePoint(i, points));
    return out;
}

BarOutline fitOutline(BarShape shape, float corner, const std::vector<Vec2>& cells, float cellHalf, float margin) {
    BarOutline o;
    o.shape = shape;
    o.corner = corner;
    if (cells.empty()) return o;
    Vec2 lo = cells.front(), hi = cells.front();
    for (const Vec2& c : cells) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    o.centre = (lo + hi) * 0.5f;
    const CellGrid grid(cells, cellHalf);
    EdgeProbe probe(grid);
    const Vec2 full = (hi - lo) * 0.5f + Vec2{cellHalf, cellHalf};
    // The largest even scale first, then each axis on its own as far as it goes.
    auto largest = [&](auto withSize, float from, float to) {
        withSize(to);
        if (probe.onCells(o)) return to;
        float good = from, bad = to;
        for (int k = 0; k < 18; ++k) {
            const float mid = (good + bad) * 0.5f;
            withSize(mid);
            (probe.onCells(o) ? good : bad) = mid;
        }
        withSize(good);
        return good;
    };
    const float s = largest([&](float k) { o.half = full * k; }, 0.2f, 1.0f);
    largest([&](float hx) { o.half.x = hx; }, full.x * s, full.x);
    largest([&](float hz) { o.half.y = hz; }, full.y * s, full.y);
    o.half = o.half - Vec2{margin, margin};
    return o;
}

BarCell makeBarCell(Vec2 centre, float half, float bottom, float top, const std::vector<Vec2>& outlinePolygon,
                    const BarOutline& outline, float rounding) {
    BarCell cell;
    cell.centre = centre;
    cell.half = half;
    cell.bottom = bottom;
    cell.top = top;
    std::vector<Vec2> foot{
        {centre.x - half, centre.y - half}, {centre.x + half, centre.y - half}, {centre.x + half, centre.y + half}, {centre.x - half, centre.y + half}};
    bool cut = false;
    for (const Vec2& corner : foot)
        if (outline.distance(corner) > -1e-4f) cut = true;
    if (cut) {
        for (size_t i = 0; i < outlinePolygon.size() && !foot.empty(); ++i)
            clipLeft(foot, outlinePolygon[i], outlinePolygon[(i + 1) % outlinePolygon.size()]);
        if (foot.size() < 3 || polygonArea(foot) < 1e-9f) foot.clear();
    }
    cell.footprint = foot;
    auto sideOf = [&](Vec2 a, Vec2 b) {
        if (std::fabs(a.x - (centre.x - half)) < kOnSide && std::fabs(b.x - (centre.x - half)) < kOnSide) return 0;
        if (std::fabs(a.x - (centre.x + half)) < kOnSide && std::fabs(b.x - (centre.x + half)) < kOnSide) return 1;
        if (std::fabs(a.y - (centre.y - half)) < kOnSide && std::fabs(b.y - (centre.y - half)) < kOnSide) return 2;
        if (std::fabs(a.y - (centre.y + half)) < kOnSide && std::fabs(b.y - (centre.y + half)) < kOnSide) return 3;
        return -1;
    };
    for (size_t i = 0; i < foot.size(); ++i) cell.edgeSide.push_back(sideOf(foot[i], foot[(i + 1) % foot.size()]));
    // The distance to the outline is concave inside a convex outline, so the corners tell.
    for (const Vec2& p : foot)
        if (outline.distance(p) > -rounding - 1e-4f) cell.nearOutline = true;
    return cell;
}

void appendBarCell(const BarCell& cell, const BarOutline& outline, const CellExposure& exposure, float rounding, float uvSize,
                   engine::Mesh& mesh, unsigned parts) {
    const std::vector<Vec2>& foot = cell.footprint;
    if (foot.empty()) return;
    Builder b(mesh, uvSize);
    const bool rounded = rounding > 0 && exposure.top && cell.nearOutline;
    const float r = rounding;
    const Vec3 up{0, 1, 0};

    // The top's height and normal: flat, then a quarter round down to the wall at the outline.
    auto inset = [&](Vec2 p) { return std::clamp(-outline.distance(p), 0.0f, r); };
    auto roundedHeight = [&](float d) { return cell.top - r + std::sqrt(std::max(0.0f, r * r - (r - d) * (r - d))); };
    auto height = [&](Vec2 p) { return rounded ? roundedHeight(inset(p)) : cell.top; };
    // A vertex of the rounded top: its height and normal from one look at the outline.
    auto roundTop = [&](Vec2 p) {
        const float d = inset(p);
        const float h = roundedHeight(d);
        const Vec2 n = outline.normal(p);
        return b.flat({p.x, h, p.y}, Vec3{n.x * (r - d), h - (cell.top - r), n.y * (r - d)}.normalized());
    };
    const float wallTop = rounded ? cell.top - r : cell.top;

    // Each footprint edge in short pieces where the top is rounded, so that neighbours' tops meet.
    // Only edges that reach into the rounding need it; the rule depends on the edge alone, so the
    // cells on either side of it cut it alike.
    auto bends = [&](Vec2 p, Vec2 q) { return rounded && std::min(inset(p), inset(q)) < r; };
    Vec2 middle{0, 0};
    for (const Vec2& p : foot) middle += p;
    middle = middle / static_cast<float>(foot.size());

    const bool outer = (parts & kBarOuter) != 0, open = (parts & kBarOpenSides) != 0;
    if (exposure.top && outer) {
        std::vector<Vec2> rim;
        for (size_t i = 0; i < foot.size(); ++i) {
            const Vec2 p = foot[i], q = foot[(i + 1) % foot.size()];
            const int n = piecesAlong((q - p).length(), bends(p, q));
            for (int k = 0; k < n; ++k) rim.push_back(p + (q - p) * (static_cast<float>(k) / static_cast<float>(n)));
        }
        const size_t n = rim.size();
        if (!rounded) {
            b.room(n + 1, 3 * n);
            const std::uint32_t centre = b.flat({middle.x, cell.top, middle.y}, up);
            // The ring's vertices follow the centre one by one.
            for (size_t i = 0; i < n; ++i) b.flat({rim[i].x, cell.top, rim[i].y}, up);
            for (size_t i = 0; i < n; ++i)
                b.triangle(centre, centre + 1 + static_cast<std::uint32_t>(i), centre + 1 + static_cast<std::uint32_t>((i + 1) % n));
        } else {
            // Rings from the middle out to the rim, closer together near the rim where it bends.
            // Ring k's vertex i is at ring0 + k * n + i.
            constexpr int kRings = 4;
            b.room(kRings * n + 1, 3 * n + 6 * n * (kRings - 1));
            const std::uint32_t centre = roundTop(middle);
            for (int k = 1; k <= kRings; ++k) {
                const float s = 1 - static_cast<float>(kRings - k) / kRings;
                const float t = 1 - (1 - s) * (1 - s);
                for (const Vec2& p : rim) roundTop(middle + (p - middle) * t);
            }
            auto at = [&](size_t k, size_t i) { return centre + 1 + static_cast<std::uint32_t>(k * n + i % n); };
            for (size_t i = 0; i < n; ++i) b.triangle(centre, at(0, i), at(0, i + 1));
            for (size_t k = 0; k + 1 < kRings; ++k)
                for (size_t i = 0; i < n; ++i) b.quad(at(k, i), at(k + 1, i), at(k + 1, i + 1), at(k, i + 1));
        }
    }
    if (exposure.bottom && open) {
        const Vec3 down{0, -1, 0};
        const std::uint32_t centre = b.flat({middle.x, cell.bottom, middle.y}, down);
        std::vector<std::uint32_t> ring;
        for (const Vec2& p : foot) ring.push_back(b.flat({p.x, cell.bottom, p.y}, down));
        for (size_t i = 0; i < ring.size(); ++i) b.triangle(centre, ring[i], ring[(i + 1) % ring.size()]);
    }

    for (size_t i = 0; i < foot.size(); ++i) {
        const Vec2 p = foot[i], q = foot[(i + 1) % foot.size()];
        const int side = cell.edgeSide[i];
        if (side < 0) {
            if (!outer) continue;
            // The outline's wall, shaded round by the outline's own normals.
            const int n = piecesAlong((q - p).length(), true);
            b.room(4 * static_cast<size_t>(n), 6 * static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                const Vec2 a = p + (q - p) * (static_cast<float>(k) / n), c = p + (q - p) * (static_cast<float>(k + 1) / n);
                const Vec2 na = outline.normal(a), nc = outline.normal(c);
                const Vec3 ua{na.x, 0, na.y}, uc{nc.x, 0, nc.y};
                b.quad(b.upright({a.x, cell.bottom, a.y}, ua), b.upright({c.x, cell.bottom, c.y}, uc), b.upright({c.x, wallTop, c.y}, uc),
                       b.upright({a.x, wallTop, a.y}, ua));
            }
            continue;
        }
        // A side towards a neighbour cell: only where no neighbour covers it.
        if (!open) continue;
        const Vec3 facing = side == 0 ? Vec3{-1, 0, 0} : side == 1 ? Vec3{1, 0, 0} : side == 2 ? Vec3{0, 0, -1} : Vec3{0, 0, 1};
        const bool alongZ = side < 2;
        auto coord = [&](Vec2 v) { return alongZ ? v.y : v.x; };
        const float lo = std::min(coord(p), coord(q)), hi = std::max(coord(p), coord(q));
        for (const Span& span : exposure.open[static_cast<size_t>(side)]) {
            const float from = std::max(lo, span.from), to = std::min(hi, span.to);
            if (to - from < 1e-5f) continue;
            auto at = [&](float t) { return alongZ ? Vec2{p.x, t} : Vec2{t, p.y}; };
            const int n = piecesAlong(to - from, bends(p, q));
            for (int k = 0; k < n; ++k) {
                const Vec2 a = at(from + (to - from) * static_cast<float>(k) / n);
                const Vec2 c = at(from + (to - from) * static_cast<float>(k + 1) / n);
                b.quad(b.upright({a.x, cell.bottom, a.y}, facing), b.upright({c.x, cell.bottom, c.y}, facing),
                       b.upright({c.x, height(c), c.y}, facing), b.upright({a.x, height(a), a.y}, facing));
            }
        }
    }
}

}  // namespace games::soap
