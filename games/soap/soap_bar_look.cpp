#include "games/soap/soap_bar_look.h"

#include <algorithm>
#include <cmath>

#include "games/soap/soap_chip_mesh.h"
#include "games/soap/soap_layer.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"

namespace games::soap {

using engine::Vec2;

namespace {

constexpr int kOutlinePoints = 96;
// The drawn bar keeps a little inside its pieces' cells, so that its box stays within the view
// wherever the blocks' boxes did (a hexagon's box reaches further than its blocks').
constexpr float kEdgeMargin = 0.015f;
constexpr float kHexagonCorner = 0.07f;  // a hexagon's corners are only softened
constexpr float kBaseLip = 0.03f;  // how far the slab under the bar stands out round it
constexpr float kSameTier = 0.1f;  // a layer less this much wider than its tier's top stays in the tier

int halfCells(float v, float half) { return static_cast<int>(std::lround(v / half)); }

}  // namespace

void SoapBarLook::bind(engine::ClassBinder<SoapBarLook>& b) {
    b.field("shape", &SoapBarLook::shape).doc("the bar's outline: \"bar\" (a rounded rectangle), \"pebble\", \"disc\" or \"hexagon\"");
    b.field("edgeRadius", &SoapBarLook::edgeRadius).unit("units").doc("how far the top is rounded off towards the outline");
    b.field("cornerRadius", &SoapBarLook::cornerRadius).unit("units").doc("the rounded rectangle's corners (a hexagon's are softened by at most 0.07)");
    b.field("base", &SoapBarLook::base).doc("the slab under the bar, redrawn in the outline of the bar's lowest layer; may be empty");
}

void SoapBarLook::start() {
    BarShape kind = BarShape::Bar;
    if (!parseBarShape(shape, kind)) {
        engine::logWarning("SoapBarLook on '", gameObject().path(), "': unknown shape '", shape,
                           "' (bar, pebble, disc, hexagon); drawing a bar");
    }
    std::vector<SoapLayer*> found = gameObject().getComponentsInChildren<SoapLayer>();
    std::sort(found.begin(), found.end(), [](const SoapLayer* a, const SoapLayer* b) {
        return a->transform().localPosition().y > b->transform().localPosition().y;
    });

    // The pieces' spacing gives the cells: across from the nearest neighbour in a row, up from
    // the next layer, so that neighbouring cells meet without a gap.
    // Pieces in one row are found by sorting the layer's pieces along z: those of a row then
    // lie next to each other, and only they are compared.
    float pitch = 0, layerPitch = 0, pieceHeight = 0;
    std::vector<engine::Vec3> places;
    for (size_t i = 0; i < found.size(); ++i) {
        if (i + 1 < found.size())
            layerPitch = std::max(layerPitch, found[i]->transform().localPosition().y - found[i + 1]->transform().localPosition().y);
        places.clear();
        for (const auto& a : found[i]->gameObject().children()) {
            pieceHeight = std::max(pieceHeight, a->transform().localScale().y);
            places.push_back(a->transform().localPosition());
        }
        std::sort(places.begin(), places.end(), [](const engine::Vec3& a, const engine::Vec3& b) { return a.z < b.z; });
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size() && places[b].z - places[a].z < 1e-4f; ++b) {
                const float dx = std::fabs(places[a].x - places[b].x);
                if (dx > 1e-4f && (pitch == 0 || dx < pitch)) pitch = dx;
            }
    }
    if (pitch <= 0 || pieceHeight <= 0) return;
    cellHalf_ = pitch * 0.5f;
    const float halfHeight = (layerPitch > 0 ? layerPitch : pieceHeight) * 0.5f;

    BarOutline tierTop, fitted;
    std::vector<Vec2> fittedCentres;
    for (SoapLayer* soapLayer : found) {
        Layer layer;
        layer.object = &soapLayer->gameObject();
        std::vector<Vec2> centres;
        for (const auto& child : soapLayer->gameObject().children()) {
            auto* renderer = child->getComponent<engine::MeshRenderer>();
            if (!renderer) continue;
            Piece piece;
            piece.object = child.get();
            piece.renderer = renderer;
            const engine::Vec3 at = child->transform().localPosition();
            piece.cell.centre = {at.x, at.z};
            piece.column = halfCells(at.x, cellHalf_);
            piece.row = halfCells(at.z, cellHalf_);
            centres.push_back(piece.cell.centre);
            layer.pieces.push_back(std::move(piece));
        }
        if (layer.pieces.empty()) continue;
        int lastColumn = layer.pieces.front().column, lastRow = layer.pieces.front().row;
        layer.firstColumn = lastColumn;
        layer.firstRow = lastRow;
        for (const Piece& piece : layer.pieces) {
            layer.firstColumn = std::min(layer.firstColumn, piece.column);
            layer.firstRow = std::min(layer.firstRow, piece.row);
            lastColumn = std::max(lastColumn, piece.column);
            lastRow = std::max(lastRow, piece.row);
        }
        layer.columns = lastColumn - layer.firstColumn + 1;
        layer.rows = lastRow - layer.firstRow + 1;
        layer.at.assign(static_cast<size_t>(layer.columns * layer.rows), 0);
        for (size_t i = 0; i < layer.pieces.size(); ++i) {
            const Piece& piece = layer.pieces[i];
            layer.at[static_cast<size_t>(piece.column - layer.firstColumn + (piece.row - layer.firstRow) * layer.columns)] =
                static_cast<int>(i + 1);
        }
        // Layers cut alike (most bars) share one fit.
        if (layers_.empty() || centres != fittedCentres) {
            fitted = fitOutline(kind, kind == BarShape::Hexagon ? std::min(cornerRadius, kHexagonCorner) : cornerRadius, centres,
                                cellHalf_, kEdgeMargin);
            fittedCentres = centres;
        }
        layer.outline = fitted;
        // A layer hardly wider than the top of its tier belongs to that tier and takes its
        // outline, so that a tier reads as one block rather than a stack of slices.
        if (!layers_.empty()) {
            const Vec2 grow = layer.outline.half - tierTop.half;
            if (grow.x < kSameTier && grow.y < kSameTier && (layer.outline.centre - tierTop.centre).length() < kSameTier)
                layer.outline = tierTop;
        }
        tierTop = layer.outline;
        layers_.push_back(std::move(layer));
    }
    if (layers_.empty()) return;

    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        // Rounded where nothing lies on top: the top layer, and a wider tier's rim.
        bool open = i == 0;
        if (!open)
            for (const Vec2& p : layer.outline.polygon(kOutlinePoints))
                if (layers_[i - 1].outline.distance(p) > 1e-3f) open = true;
        openRounding_ = std::min(edgeRadius, halfHeight * 1.8f);
        layer.rounding = open ? openRounding_ : 0.0f;
        // The layers of a tier share their outline, and their cells at the same place come out
        // the same: each is cut once, for the top layer of the tier that has it.
        layer.outlineAsAbove = i > 0 && layer.outline == layers_[i - 1].outline;
        const std::vector<Vec2> polygon = layer.outline.polygon(kOutlinePoints);
        for (Piece& piece : layer.pieces) {
            if (const Piece* twin = twinAbove(i, piece)) piece.cell = twin->cell;
            else piece.cell = makeBarCell(piece.cell.centre, cellHalf_, -halfHeight, halfHeight, polygon, layer.outline, openRounding_);
            lo = {std::min(lo.x, piece.cell.centre.x), std::min(lo.y, piece.cell.centre.y)};
            hi = {std::max(hi.x, piece.cell.centre.x), std::max(hi.y, piece.cell.centre.y)};
        }
        layer.mesh = std::make_shared<engine::Mesh>();
        layer.mesh->name = "soap bar " + layer.object->name();
        auto* renderer = layer.object->addComponent<engine::MeshRenderer>();
        renderer->mesh = layer.mesh;
        renderer->setSharedMaterial(layer.pieces.front().renderer->sharedMaterial());
        for (Piece& piece : layer.pieces) piece.renderer->setEnabled(false);
    }
    uvSize_ = std::max(hi.x - lo.x, hi.y - lo.y) + 2 * cellHalf_;
    for (size_t i = 0; i < layers_.size(); ++i) rebuild(i);
    shapeBase(edgeRadius);
}

void SoapBarLook::shapeBase(float rounding) {
    engine::GameObject* slab = base.get();
    auto* renderer = slab ? slab->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || layers_.empty()) return;
    const engine::Transform& own = transform();
    const engine::Transform& there = slab->transform();
    // The slab's top and bottom in the bar's space; its outline the lowest layer's, a lip wider.
    const float top = own.inverseTransformPoint(there.transformPoint({0, 0.5f, 0})).y;
    const float bottom = own.inverseTransformPoint(there.transformPoint({0, -0.5f, 0})).y;
    if (top - bottom < 1e-4f) return;
    BarOutline outline = layers_.back().outline;
    outline.half = outline.half + Vec2{kBaseLip, kBaseLip};
    const float r = std::min(rounding, (top - bottom) * 0.9f);
    const float reach = std::max(outline.half.x, outline.half.y) + 1;
    const BarCell whole = makeBarCell(outline.centre, reach, bottom, top, outline.polygon(kOutlinePoints), outline, r);
    CellExposure exposure;
    exposure.top = true;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "soap bar base";
    appendBarCell(whole, outline, exposure, r, uvSize_, *mesh);
    // Into the slab's own space, where its scale stretches it back; normals the other way round.
    // The transforms' matrices and turns are taken once, not walked up for every vertex.
    const engine::Vec3 s = there.localScale();
    const engine::Mat4 fromOwn = own.localToWorldMatrix(), intoThere = there.worldToLocalMatrix();
    const engine::Quat ownTurn = own.rotation(), thereUnturn = there.rotation().inverse();
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        mesh->positions[i] = intoThere.transformPoint(fromOwn.transformPoint(mesh->positions[i]));
        const engine::Vec3 n = thereUnturn * (ownTurn * mesh->normals[i]);
        mesh->normals[i] = engine::Vec3{n.x * s.x, n.y * s.y, n.z * s.z}.normalized();
    }
    mesh->markChanged();
    renderer->mesh = mesh;
}

bool SoapBarLook::stillInBar(const Layer& layer, const Piece& piece) const {
    const engine::GameObject* object = piece.object.get();
    if (!object || !object->activeInHierarchy() || object->parent() != layer.object.get()) return false;
    const auto* body = object->getComponent<engine::Rigidbody>();
    return !body || body->isKinematic;
}

void SoapBarLook::lateUpdate() {
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        for (Piece& piece : layer.pieces) {
            if (!piece.inBar || stillInBar(layer, piece)) continue;
            // Off the bar for good: it draws itself, and the faces it covered open up.
            piece.inBar = false;
            if (engine::MeshRenderer* own = piece.renderer.get()) {
                if (!chipMesh_) chipMesh_ = makeChipMesh();
                own->mesh = chipMesh_;
                own->setEnabled(true);
            }
            layer.dirty = true;
            if (i > 0) layers_[i - 1].dirty = true;
            if (i + 1 < layers_.size()) layers_[i + 1].dirty = true;
        }
    }
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].dirty) rebuild(i);
}

const SoapBarLook::Piece* SoapBarLook::pieceAt(size_t layer, int column, int row) const {
    const Layer& l = layers_[layer];
    const int c = column - l.firstColumn, r = row - l.firstRow;
    if (c < 0 || r < 0 || c >= l.columns || r >= l.rows) return nullptr;
    const int slot = l.at[static_cast<size_t>(c + r * l.columns)];
    if (slot == 0) return nullptr;
    const Piece& piece = l.pieces[static_cast<size_t>(slot - 1)];
    return piece.inBar ? &piece : nullptr;
}

// The piece at the same place in the layer above, in or off the bar, when the two layers have one
// outline and the two cells one centre: its cell and its outer faces are this one's too.
const SoapBarLook::Piece* SoapBarLook::twinAbove(size_t layer, const Piece& piece) const {
    if (layer == 0 || !layers_[layer].outlineAsAbove) return nullptr;
    const Layer& l = layers_[layer - 1];
    const int c = piece.column - l.firstColumn, r = piece.row - l.firstRow;
    if (c < 0 || r < 0 || c >= l.columns || r >= l.rows) return nullptr;
    const int slot = l.at[static_cast<size_t>(c + r * l.columns)];
    if (slot == 0) return nullptr;
    const Piece& twin = l.pieces[static_cast<size_t>(slot - 1)];
    return twin.cell.centre.x == piece.cell.centre.x && twin.cell.centre.y == piece.cell.centre.y ? &twin : nullptr;
}

float SoapBarLook::roundingOf(size_t layer) const {
    if (layers_[layer].rounding > 0) return layers_[layer].rounding;
    // Once the layer above has gone altogether, this one is the top.
    if (layer > 0)
        for (const Piece& piece : layers_[layer - 1].pieces)
            if (piece.inBar) return 0;
    return openRounding_;
}

CellExposure SoapBarLook::exposureOf(size_t layer, const Piece& piece, float rounding) const {
    CellExposure e;
    e.top = layer == 0 || rounding > 0 || !pieceAt(layer - 1, piece.column, piece.row);
    e.bottom = layer + 1 < layers_.size() && !pieceAt(layer + 1, piece.column, piece.row);
    const Vec2 c = piece.cell.centre;
    const float h = cellHalf_;
    for (int side = 0; side < BarCell::kSides; ++side) {
        const bool alongZ = side < 2;
        const float mid = alongZ ? c.y : c.x;
        SpanList open{{mid - h, mid + h}};
        const int step = side % 2 == 0 ? -2 : 2;
        for (int shift = -1; shift <= 1; ++shift) {
            const Piece* n = alongZ ? pieceAt(layer, piece.column + step, piece.row + shift)
                                    : pieceAt(layer, piece.column + shift, piece.row + step);
            if (!n) continue;
            const float at = alongZ ? n->cell.centre.y : n->cell.centre.x;
            open.remove({at - h, at + h});
        }
        e.open[static_cast<size_t>(side)] = open;
    }
    return e;
}

void SoapBarLook::rebuild(size_t index) {
    Layer& layer = layers_[index];
    engine::Mesh& mesh = *layer.mesh;
    mesh.positions.clear();
    mesh.normals.clear();
    mesh.uvs.clear();
    mesh.indices.clear();
    const float rounding = roundingOf(index);
    // First each piece's exposure and outer faces, then the mesh in one go at its full size.
    exposures_.resize(layer.pieces.size());
    size_t vertices = 0, indices = 0;
    for (size_t p = 0; p < layer.pieces.size(); ++p) {
        Piece& piece = layer.pieces[p];
        if (!piece.inBar) continue;
        const CellExposure& exposure = exposures_[p] = exposureOf(index, piece, rounding);
        if (!piece.outer || piece.outerRounding != rounding || piece.outerTop != exposure.top) {
            const Piece* twin = twinAbove(index, piece);
            if (twin && twin->outer && twin->outerRounding == rounding && twin->outerTop == exposure.top) {
                piece.outer = twin->outer;
            } else {
                auto outer = std::make_shared<engine::Mesh>();
                appendBarCell(piece.cell, layer.outline, exposure, rounding, uvSize_, *outer, kBarOuter);
                piece.outer = std::move(outer);
            }
            piece.outerRounding = rounding;
            piece.outerTop = exposure.top;
        }
        vertices += piece.outer->positions.size();
        indices += piece.outer->indices.size();
    }
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.indices.reserve(indices);
    for (size_t p = 0; p < layer.pieces.size(); ++p) {
        const Piece& piece = layer.pieces[p];
        if (!piece.inBar) continue;
        const engine::Mesh& outer = *piece.outer;
        const auto first = static_cast<std::uint32_t>(mesh.positions.size());
        mesh.positions.insert(mesh.positions.end(), outer.positions.begin(), outer.positions.end());
        mesh.normals.insert(mesh.normals.end(), outer.normals.begin(), outer.normals.end());
        mesh.uvs.insert(mesh.uvs.end(), outer.uvs.begin(), outer.uvs.end());
        for (std::uint32_t i : outer.indices) mesh.indices.push_back(first + i);
        appendBarCell(piece.cell, layer.outline, exposures_[p], rounding, uvSize_, mesh, kBarOpenSides);
    }
    mesh.markChanged();
    layer.dirty = false;
}

}  // namespace games::soap
