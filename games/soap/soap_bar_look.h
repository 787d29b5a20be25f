#pragma once
// How a soap bar is drawn. The pieces still sitting in the bar are drawn together, one mesh per
// layer on the layer's own object: no seams between them, the outline of the bar's shape with
// its top edge rounded off, and the cut faces where pieces have gone. A piece the knife has
// shaved off (its body no longer kinematic) is drawn by its own renderer from then on, as a soft
// chunk with rounded edges (soap_chip_mesh.h) rather than the sharp cube it was. Drawing
// only: the pieces, their bodies and colliders, and the layers' counts stay as they are.
//
//   Soap { ... }  SoapBarLook { shape = "disc"  base = @Stand/Base }     on the soap's object

#include <memory>
#include <string>
#include <vector>

#include "games/soap/soap_bar_shape.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace games::soap {

class SoapBarLook : public engine::Component {
public:
    std::string shape = "bar";  // "bar" (a rounded rectangle), "pebble", "disc" or "hexagon"
    float edgeRadius = 0.08f;   // how far the top is rounded off towards the outline
    float cornerRadius = 0.3f;  // the rounded rectangle's corners (a hexagon's are softened by at most 0.07)
    engine::Handle<engine::GameObject> base;  // the slab under the bar, redrawn in the bar's outline; may be empty

    static void bind(engine::ClassBinder<SoapBarLook>& b);

    void start() override;
    void lateUpdate() override;

private:
    struct Piece {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::MeshRenderer> renderer;
        BarCell cell;
        int column = 0, row = 0;  // the cell's place in half cells
        bool inBar = true;
        // Its top and wall as last made, kept while the rounding and the open top stay the same;
        // shared with the piece under it when that one's cell and outline are the same.
        std::shared_ptr<const engine::Mesh> outer;
        float outerRounding = -1;
        bool outerTop = false;
    };
    struct Layer {
        engine::Handle<engine::GameObject> object;
        std::shared_ptr<engine::Mesh> mesh;
        BarOutline outline;
        float rounding = 0;  // 0 while the layer above covers this one's top
        std::vector<Piece> pieces;
        // The pieces by their place, for finding neighbours: index + 1 at
        // (column - firstColumn) + (row - firstRow) * columns, 0 where there is none.
        int firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
        std::vector<int> at;
        bool outlineAsAbove = false;  // the layer above has the very same outline (one tier)
        bool dirty = true;
    };

    bool stillInBar(const Layer& layer, const Piece& piece) const;
    const Piece* pieceAt(size_t layer, int column, int row) const;
    const Piece* twinAbove(size_t layer, const Piece& piece) const;
    float roundingOf(size_t layer) const;
    CellExposure exposureOf(size_t layer, const Piece& piece, float rounding) const;
    void rebuild(size_t layer);
    void shapeBase(float rounding);

    std::vector<Layer> layers_;  // top first
    float cellHalf_ = 0.11f;
    float uvSize_ = 2.5f;
    float openRounding_ = 0;  // the rounding of a layer with nothing on top
    std::shared_ptr<engine::Mesh> chipMesh_;  // what a shaved piece looks like, made with the first one
    std::vector<CellExposure> exposures_;     // a rebuild's, by piece: kept for its room
};

}  // namespace games::soap
