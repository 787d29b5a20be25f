// The soap bar's drawn solid: outlines fitted on the pieces' cells, each cell's surface turned
// outwards, and the look following the pieces as the knife takes them off the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "games/soap/soap_bar_look.h"
#include "games/soap/soap_bar_shape.h"
#include "games/soap/soap_chip_mesh.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "tests/games/soap/soap_fixture.h"

using namespace games::soap;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kHalf = 0.11f;

// The cells of a stepped disc of radius 1.1 on a 0.22 grid, as the round levels lay them out.
std::vector<Vec2> steppedDisc() {
    std::vector<Vec2> cells;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j)
            if (std::hypot(i * 0.22f, j * 0.22f) < 1.2f) cells.push_back({i * 0.22f, j * 0.22f});
    return cells;
}

bool onCells(Vec2 p, const std::vector<Vec2>& cells) {
    for (const Vec2& c : cells)
        if (std::fabs(p.x - c.x) <= kHalf + 2e-3f && std::fabs(p.y - c.y) <= kHalf + 2e-3f) return true;
    return false;
}

// Every triangle turns away from `inside`, a point within the closed surface.
void expectFacingOut(const engine::Mesh& m, Vec3 inside) {
    ASSERT_FALSE(m.indices.empty());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        const Vec3 middle = (a + b + c) * (1.0f / 3);
        EXPECT_GT(engine::dot(engine::cross(b - a, c - a), middle - inside), 0) << "triangle " << t / 3;
    }
}

TEST(SoapBarShape, OutlinesStayOnTheCellsAndFillARectangularBar) {
    const std::vector<Vec2> disc = steppedDisc();
    for (BarShape shape : {BarShape::Bar, BarShape::Pebble, BarShape::Disc, BarShape::Hexagon}) {
        const BarOutline o = fitOutline(shape, 0.3f, disc, kHalf);
        EXPECT_GT(o.half.x, 0.8f) << static_cast<int>(shape);
        for (const Vec2& p : o.polygon(96)) EXPECT_TRUE(onCells(p, disc)) << static_cast<int>(shape) << " at " << p.x << ", " << p.y;
    }
    std::vector<Vec2> block;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 8; ++j) block.push_back({-1.21f + i * 0.22f, -0.77f + j * 0.22f});
    const BarOutline bar = fitOutline(BarShape::Bar, 0.3f, block, kHalf);
    EXPECT_NEAR(bar.half.x, 1.32f, 1e-3f);
    EXPECT_NEAR(bar.half.y, 0.88f, 1e-3f);
    EXPECT_NEAR(bar.distance({1.32f, 0}), 0, 1e-4f);
    EXPECT_LT(bar.distance({0, 0}), -0.8f);
}

// Outlines find their edge points, distances and normals in closed form: the polygon's points
// lie on the edge, the normal agrees with the distance's own slope, and near the edge the
// distance grows as one steps out along the normal.
TEST(SoapBarShape, OutlinesMeasureTheirDistanceAndNormalAlongTheEdge) {
    for (BarShape shape : {BarShape::Bar, BarShape::Pebble, BarShape::Disc, BarShape::Hexagon}) {
        BarOutline o;
        o.shape = shape;
        o.centre = {0.2f, -0.1f};
        o.half = {1.3f, 0.8f};
        o.corner = shape == BarShape::Hexagon ? 0.07f : 0.3f;
        for (const Vec2& p : o.polygon(48)) {
            EXPECT_NEAR(o.distance(p), 0, 1e-4f) << static_cast<int>(shape);
            const Vec2 n = o.normal(p);
            const float e = 1e-3f;
            const Vec2 slope{o.distance({p.x + e, p.y}) - o.distance({p.x - e, p.y}), o.distance({p.x, p.y + e}) - o.distance({p.x, p.y - e})};
            EXPECT_GT(engine::dot(n, slope / slope.length()), 0.999f) << static_cast<int>(shape) << " at " << p.x << ", " << p.y;
            for (float step : {-0.05f, 0.05f}) EXPECT_NEAR(o.distance(p + n * step), step, 2e-3f) << static_cast<int>(shape);
        }
    }
}

TEST(SoapBarShape, ALoneCellIsClosedAndTurnedOutwardsWithOrWithoutTheRoundedTop) {
    BarOutline disc;
    disc.shape = BarShape::Disc;
    disc.half = {1, 1};
    const std::vector<Vec2> polygon = disc.polygon(96);
    CellExposure all;
    all.top = all.bottom = true;
    for (int s = 0; s < BarCell::kSides; ++s) all.open[static_cast<size_t>(s)] = {{-5, 5}};
    // One cell well inside, one that the outline cuts.
    for (Vec2 centre : {Vec2{0, 0}, Vec2{0.88f, 0.22f}}) {
        for (float rounding : {0.0f, 0.08f}) {
            const BarCell cell = makeBarCell(centre, kHalf, -0.0625f, 0.0625f, polygon, disc, rounding);
            ASSERT_GE(cell.footprint.size(), 3u);
            engine::Mesh mesh;
            appendBarCell(cell, disc, all, rounding, 2.2f, mesh);
            Vec2 middle{0, 0};
            for (const Vec2& p : cell.footprint) middle += p;
            middle = middle / static_cast<float>(cell.footprint.size());
            expectFacingOut(mesh, {middle.x, -0.03f, middle.y});
            for (const Vec2& p : cell.footprint) EXPECT_LE(disc.distance(p), 1e-3f);
        }
    }
    // A cell the outline misses has nothing to draw.
    EXPECT_TRUE(makeBarCell({1.5f, 1.5f}, kHalf, -0.06f, 0.06f, polygon, disc, 0).footprint.empty());
}

// A shaved piece's chunk: closed and turned outwards, within the unit cube its collider scales,
// rounded (its corners cut well inside the cube's) and textured with a small patch of the picture.
TEST(SoapChip, IsARoundedBoxInsideTheUnitCubeFacingOut) {
    const auto chip = makeChipMesh();
    ASSERT_TRUE(chip->validate().empty()) << chip->validate();
    expectFacingOut(*chip, {0, 0, 0});
    float farthest = 0;
    for (const Vec3& p : chip->positions) {
        EXPECT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 0.5f + 1e-5f);
        farthest = std::max(farthest, p.length());
    }
    EXPECT_LT(farthest, 0.5f * std::sqrt(3.0f) - 0.1f) << "its corners are rounded off";
    for (const Vec2& uv : chip->uvs) {
        EXPECT_NEAR(uv.x, 0.5f, 0.051f);
        EXPECT_NEAR(uv.y, 0.5f, 0.051f);
    }
}

// A layer of 8 x 5 pieces with their own renderers, drawn by the look (more than the 33 at
// which a layer clears).
const char* kBarScene = R"(
object "Soap" {
    Soap { }
    SoapBarLook { shape = "bar" }
    object "Layer" {
        SoapLayer { }
        repeat j in 0..5 {
            repeat i in 0..8 {
                object "P${j * 8 + i}" {
                    tag = "block"
                    position = (i * 0.22 - 0.77, 0, j * 0.22 - 0.44)
                    scale = (0.208, 0.12, 0.208)
                    MeshRenderer { mesh = "cube" }
                }
            }
        }
    }
}
)";

TEST(SoapBarLook, DrawsThePiecesInTheBarAsOneMeshAndHandsAShavedPieceItsOwnRenderer) {
    soap_test::Fixture fx{kBarScene};
    ASSERT_TRUE(fx.opened()) << fx.errors();
    fx.frames(2);
    engine::GameObject* layer = fx.object("Soap/Layer");
    auto* drawn = layer->getComponent<engine::MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->mesh);
    const int whole = drawn->mesh->triangleCount();
    EXPECT_GT(whole, 0);
    for (const auto& piece : layer->children()) EXPECT_FALSE(piece->getComponent<engine::MeshRenderer>()->enabled());

    // The knife's edge lets a piece go: it draws itself, and the bar opens where it stood.
    engine::GameObject* shaved = fx.object("Soap/Layer/P10");
    auto* body = shaved->getComponent<engine::Rigidbody>();
    if (!body) body = shaved->addComponent<engine::Rigidbody>();
    body->setKinematic(false);
    fx.frames(1);
    auto* own = shaved->getComponent<engine::MeshRenderer>();
    EXPECT_TRUE(own->enabled());
    ASSERT_TRUE(own->mesh);
    EXPECT_EQ(own->mesh->name, "soap chip") << "a shaved piece is a soft chunk, not the cube it was";
    EXPECT_FALSE(fx.object("Soap/Layer/P11")->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_NE(drawn->mesh->triangleCount(), whole);

    // A cleared layer hides its pieces, and the bar's mesh goes with them.
    for (const auto& piece : layer->children()) piece->setActive(false);
    fx.frames(1);
    EXPECT_EQ(drawn->mesh->triangleCount(), 0);
}

}  // namespace
