#pragma once
// The smooth solid a soap bar is drawn as. Each layer gets a convex outline (a rounded
// rectangle, a pebble, a disc or a hexagon) fitted inside the cells its pieces stand on; each
// piece gets the part of that outline over its cell (its footprint), and adds to the layer's
// mesh the wall along the outline, a top rounded off towards the outline where the layer's top
// is open, and the faces towards neighbour cells whose pieces are gone. Plain geometry in the
// layer's own space: x and z across the bar (a Vec2 holds them as x and y), y up.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace games::soap {

enum class BarShape { Bar, Pebble, Disc, Hexagon };

// "bar", "pebble", "disc" or "hexagon"; false for anything else.
bool parseBarShape(const std::string& name, BarShape& out);

struct BarOutline {
    BarShape shape = BarShape::Bar;
    engine::Vec2 centre;
    engine::Vec2 half{1, 1};  // half sizes along x and z
    float corner = 0.3f;      // the corner radius of the rounded rectangle and the hexagon

    bool operator==(const BarOutline&) const = default;

    // Signed distance to the outline, negative inside; close to the true distance near it.
    float distance(engine::Vec2 p) const;
    // The outward direction across the outline nearest p.
    engine::Vec2 normal(engine::Vec2 p) const;
    // `points` points on the outline, counter-clockwise from +x towards +z.
    std::vector<engine::Vec2> polygon(int points) const;
    // The polygon's point `i` alone.
    engine::Vec2 edgePoint(int i, int points) const;
    // Where the ray from the centre along the unit direction `dir` crosses the outline.
    engine::Vec2 edgePointAlong(engine::Vec2 dir) const;
};

// The largest outline of the shape whose edge stays on the cells (squares of half size
// `cellHalf` around `cells`), so that no part of the drawn bar stands where no piece is, then
// drawn in by `margin` all round.
BarOutline fitOutline(BarShape shape, float corner, const std::vector<engine::Vec2>& cells, float cellHalf, float margin = 0);

// A closed interval along one side of a cell.
struct Span {
    float from, to;
};

// The open spans of one side, kept in place: a side starts as one span and each of the three
// neighbours that can cover it splits at most one span in two, so four always suffice. Bars have
// hundreds of cells with four sides each, made afresh on every rebuild, so no allocation here.
class SpanList {
public:
    static constexpr size_t kCapacity = 4;

    SpanList() = default;
    SpanList(std::initializer_list<Span> spans) {
        for (const Span& s : spans) push_back(s);
    }
    // A span beyond the capacity widens the last one instead, so that nothing open is lost.
    void push_back(Span s) {
        if (count_ < kCapacity) items_[count_++] = s;
        else items_[kCapacity - 1].to = std::max(items_[kCapacity - 1].to, s.to);
    }
    // What is left once `covered` is taken out.
    void remove(Span covered);
    const Span* begin() const { return items_.data(); }
    const Span* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::array<Span, kCapacity> items_{};
    size_t count_ = 0;
};

// One piece's share of the bar: the outline's part over its square cell.
struct BarCell {
    engine::Vec2 centre;
    float half = 0.11f;
    float bottom = 0, top = 0;
    std::vector<engine::Vec2> footprint;  // counter-clockwise; empty when the outline misses the cell
    std::vector<int> edgeSide;            // per footprint edge: the cell side it lies on (see below), or -1 on the outline
    bool nearOutline = false;             // some of it lies within the rounding of the outline

    // Sides of the square: 0 towards -x, 1 towards +x, 2 towards -z, 3 towards +z.
    static constexpr int kSides = 4;
};

BarCell makeBarCell(engine::Vec2 centre, float half, float bottom, float top, const std::vector<engine::Vec2>& outlinePolygon,
                    const BarOutline& outline, float rounding);

// What of a cell is open: its top and bottom, and the spans of each side that no neighbour
// still in the bar covers (in the side's own coordinate: z for the x sides, x for the z sides).
struct CellExposure {
    bool top = false, bottom = false;
    std::array<SpanList, BarCell::kSides> open;
};

// The parts of a cell's surface: the outer ones (its open top and the wall along the outline)
// depend on the cell alone, the others (the sides and bottom towards cells whose pieces are gone)
// on its neighbours too, so a caller may keep the first and make the second afresh.
enum BarParts : unsigned { kBarOuter = 1, kBarOpenSides = 2, kBarAll = 3 };

// Adds the cell's visible surface to `mesh` (positions, normals, texture coordinates, indices).
// `rounding` is the radius the top is rounded off with towards the outline (0 for a flat top);
// texture coordinates map `uvSize` layer units onto the picture once.
void appendBarCell(const BarCell& cell, const BarOutline& outline, const CellExposure& exposure, float rounding, float uvSize,
                   engine::Mesh& mesh, unsigned parts = kBarAll);

}  // namespace games::soap
