#pragma once
// A loose band: the piece that springs off the object when a standing band is cut. Its template
// holds a kinematic body (made dynamic at launch), a bone chain that swings while it flies and
// the renderer that draws it in the cut band's colour.

#include "platform/core/engine.h"

namespace engine {
class Rigidbody;
class TailAnimator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace games::rubber {

class RubberBand : public engine::Component {
public:
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::TailAnimator> tailAnimator;
    engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    engine::Color mycolor;

    static void bind(engine::ClassBinder<RubberBand>& b);

    // Gives the band its colour: `mycolor` and the colour of the renderer's own material. The
    // band's other pieces (the strands on its bones) are drawn with that same material, so one
    // colour paints the whole band and no other band.
    void paint(const engine::Color& color);
};

}  // namespace games::rubber
