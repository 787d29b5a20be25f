#pragma once
// A ribbon left behind by a moving object. Points are laid in world space after late update
// (once the object has moved for the frame), at least `minVertexDistance` apart, and fade out
// after `time` seconds of game time. The points do not follow the object: a trail whose object
// is detached or given a new parent keeps the line it has drawn.
//
//   TrailRenderer { time = 0.5  startWidth = 0.3  endWidth = 0  startColor = #ffffff
//                   endColor = #ffffff00  minVertexDistance = 0.05 }

#include <vector>

#include "platform/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 5;        // lifetime of a point, seconds
    float startWidth = 1;  // at the object
    float endWidth = 0;    // at the oldest point
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    static void bind(ClassBinder<TrailRenderer>& b) {
        bindRenderer(b);
        b.field("time", &TrailRenderer::time)
            .unit("seconds")
            .doc("how long a point of the trail lives")
            .field("startWidth", &TrailRenderer::startWidth)
            .unit("metres")
            .doc("width of the trail at the object")
            .field("endWidth", &TrailRenderer::endWidth)
            .unit("metres")
            .doc("width at the oldest point")
            .field("startColor", &TrailRenderer::startColor)
            .doc("colour at the object")
            .field("endColor", &TrailRenderer::endColor)
            .doc("colour at the oldest point")
            .field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .unit("metres")
            .doc("distance the object moves before the trail gains a point")
            .field("emitting", &TrailRenderer::emitting)
            .doc("adds new points while the object moves")
            .op("Clear", &TrailRenderer::clear)
            .doc("removes every point of the trail");
    }
    RendererKind kind() const override { return RendererKind::Trail; }

    struct Point {
        Vec3 position;
        double time;  // game time it was laid
    };
    // Oldest first.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 getPosition(int index) const;
    void clear() { points_.clear(); }

    // Drops points older than `time`, then lays one at the object when it has moved far
    // enough. The render world calls this after late update.
    void sample(double now);

    // Width and colour at a point of the given age (0: new, time: about to vanish).
    float widthAt(float age) const;
    Color colorAt(float age) const;

private:
    std::vector<Point> points_;
};

}  // namespace engine
