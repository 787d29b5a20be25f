#include "platform/packages/rope/wrapped_rope.h"

#include "platform/core/log.h"

namespace engine {

void WrappedRope::bind(ClassBinder<WrappedRope>& b) {
    b.field("target", &WrappedRope::target)
        .doc("the object the rope is wound around")
        .field("points", &WrappedRope::points)
        .doc("glue point then bends, in the target's space; empty: generated from the bend settings")
        .field("hangDirection", &WrappedRope::hangDirection)
        .doc("world direction the free end hangs in")
        .field("hangLength", &WrappedRope::hangLength)
        .unit("metres")
        .doc("length from the last bend to the free end")
        .field("piece", &WrappedRope::piece)
        .doc("the piece drawn per segment: a unit cylinder along y, height 2; none draws nothing")
        .field("thickness", &WrappedRope::thickness)
        .unit("metres")
        .doc("thickness of the rope (the piece's x and z scale)")
        .field("bends", &WrappedRope::bends)
        .doc("number of bends of a generated path around the target's x axis")
        .field("radius", &WrappedRope::radius)
        .unit("metres")
        .doc("distance of the generated bends from the target's axis")
        .field("degreesPerBend", &WrappedRope::degreesPerBend)
        .unit("degrees")
        .doc("angle between two generated bends")
        .field("axisStep", &WrappedRope::axisStep)
        .unit("metres")
        .doc("distance along the axis between two generated bends")
        .field("axisStart", &WrappedRope::axisStart)
        .unit("metres")
        .doc("position along the axis of the first generated bend")
        .field("deadZone", &WrappedRope::deadZone)
        .doc("hysteresis of the bend test (sine of the angle), so a bend does not flicker")
        .field("piecesFromFreeEnd", &WrappedRope::piecesFromFreeEnd)
        .doc("child order: false from the glued end out, true from the hanging end in");
}

Vec3 WrappedRope::worldPoint(int i) const {
    GameObject* t = target.get();
    const Vec3& p = local_[static_cast<size_t>(i)];
    return t ? t->transform().transformPoint(p) : p;
}

Vec3 WrappedRope::freeEnd() const { return worldPoint(wrapped_) + hangDirection.normalized() * hangLength; }

Vec3 WrappedRope::bendNormal(int bend, int wrappedCount) const {
    // With `wrappedCount` bends wrapped, bend `wrappedCount` is the outermost: the rope comes in
    // from the point before it and hangs away from it.
    Vec3 in = worldPoint(bend) - worldPoint(bend - 1);
    Vec3 out = bend < wrappedCount ? worldPoint(bend + 1) - worldPoint(bend) : hangDirection;
    return cross(in, out);
}

void WrappedRope::start() {
    GameObject* t = target.get();
    if (!t) {
        logError("WrappedRope on '", gameObject().name(), "' has no target to be wound around");
        return;
    }
    local_ = points;
    if (local_.empty()) {
        // Angles in the y-z plane, counted from +y towards +z; the last bend sits at +z, where the
        // winding runs straight down.
        for (int i = 0; i <= bends; ++i) {
            float a = (90.0f - static_cast<float>(bends - i) * degreesPerBend) * kDeg2Rad;
            local_.push_back({axisStart + axisStep * static_cast<float>(i), radius * std::cos(a), radius * std::sin(a)});
        }
    }
    if (local_.size() < 2) {
        logWarning("WrappedRope on '", gameObject().name(), "' has no bend: it hangs free");
        local_.resize(1);
    }
    // Wound as given: every bend is wrapped, and its side is the side it has in this pose.
    wrapped_ = totalBends();
    restNormal_.assign(local_.size(), Vec3{});
    Quat toLocal = t->transform().rotation().inverse();
    for (int i = 1; i <= totalBends(); ++i)
        restNormal_[static_cast<size_t>(i)] = (toLocal * bendNormal(i, wrapped_)).normalized();
    syncPieces();
}

void WrappedRope::updateWrapping() {
    GameObject* t = target.get();
    if (!t || local_.empty()) return;
    Quat toWorld = t->transform().rotation();
    auto side = [&](int bend, int wrappedCount) {
        Vec3 n = bendNormal(bend, wrappedCount);
        float len = n.length();
        if (len < 1e-6f) return 0.0f;
        return dot(n / len, toWorld * restNormal_[static_cast<size_t>(bend)]);
    };
    // Off: the outermost bend turned the other way round.
    while (wrapped_ > 0 && side(wrapped_, wrapped_) < -deadZone) --wrapped_;
    // On again: the next bend out would be turned the way it was wound.
    while (wrapped_ < totalBends() && side(wrapped_ + 1, wrapped_ + 1) > deadZone) ++wrapped_;
}

void WrappedRope::syncPieces() {
    int want = pieceCount();
    // Pieces go from the outside in, as the rope comes off; they come back the same way.
    while (static_cast<int>(pieces_.size()) > want) {
        if (GameObject* p = pieces_.back().get()) engine().destroy(p);
        pieces_.pop_back();
    }
    while (static_cast<int>(pieces_.size()) < want) {
        int index = static_cast<int>(pieces_.size());
        GameObject* p = piece ? instantiate(engine(), piece, &gameObject()) : engine().createObject("", &gameObject());
        if (!p) p = engine().createObject("", &gameObject());
        p->setName("Piece" + std::to_string(index));
        RopePiece* rp = p->getComponent<RopePiece>();
        if (!rp) rp = p->addComponent<RopePiece>();
        rp->index_ = index;
        pieces_.emplace_back(p);
    }
    for (int i = 0; i < want; ++i) {
        GameObject* p = pieces_[static_cast<size_t>(i)].get();
        if (!p) continue;
        // Segment `s` runs from rope point s towards the free end; a is the end the piece
        // starts from in child order, b its back wrap point.
        const int s = piecesFromFreeEnd ? want - 1 - i : i;
        Vec3 inner = worldPoint(s);
        Vec3 outer = s + 1 < want ? worldPoint(s + 1) : freeEnd();
        Vec3 a = piecesFromFreeEnd ? outer : inner;
        Vec3 b = piecesFromFreeEnd ? inner : outer;
        auto* rp = p->getComponent<RopePiece>();
        rp->front_ = a;
        rp->back_ = b;
        Vec3 d = b - a;
        float len = d.length();
        p->transform().setPosition((a + b) * 0.5f);
        if (len > 1e-6f) p->transform().setRotation(Quat::fromToRotation(Vec3::up(), d / len));
        Vec3 parentScale = gameObject().transform().lossyScale();
        auto safe = [](float v) { return std::fabs(v) > 1e-6f ? v : 1.0f; };
        p->transform().setLocalScale(
            {thickness / safe(parentScale.x), len * 0.5f / safe(parentScale.y), thickness / safe(parentScale.z)});
    }
}

void WrappedRope::lateUpdate() {
    if (local_.empty()) return;
    updateWrapping();
    syncPieces();
}

}  // namespace engine
