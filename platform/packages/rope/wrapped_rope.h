#pragma once
// A rope wound around a turning object, kept as straight pieces.
//
// The rope is glued to the object at its first point and runs over a list of bends, all given in
// the object's own space; from the last bend it still rests on, it hangs straight down (or along
// `hangDirection`) by `hangLength`. Each straight piece is one child object of the rope's own
// object, in order from the glued end, so the number of children is the number of pieces.
//
// Wrapping model: each bend remembers, in the object's space, the side the rope turned to when it
// was wound (the normal of the bend, incoming x outgoing). Every frame, after the object has been
// turned, the outermost bend the rope rests on is tested against the rope hanging from it: when
// the bend's normal has flipped, the rope no longer presses on it and it comes off (its piece is
// removed, and the next bend in is tested, so several can come off in one frame). When the
// object turns back, the next bend out is tested the same way and the rope wraps onto it again
// (a piece is added). A small dead zone keeps the rope from flickering between the two.

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"

namespace engine {

// One straight piece of a WrappedRope; a child of the rope's object.
class RopePiece : public Component {
public:
    // World position of the piece's back wrap point: the bend where it meets the next piece.
    // Listed from the glued end, the last piece's is the hanging end; listed from the free end
    // (piecesFromFreeEnd), the hanging piece's is the bend it hangs from and the last piece's
    // is the glue point.
    Vec3 backWrapPoint() const { return back_; }
    Vec3 frontPoint() const { return front_; }
    int index() const { return index_; }

private:
    friend class WrappedRope;
    Vec3 front_, back_;
    int index_ = 0;
};

class WrappedRope : public Component {
public:
    Handle<GameObject> target;     // the object the rope is wound around
    std::vector<Vec3> points;      // glue point then bends, in target space; empty: generated
    Vec3 hangDirection{0, -1, 0};  // world direction of the free end
    float hangLength = 2;          // world units from the last bend to the free end
    Prefab piece;                  // drawn piece: a unit cylinder along y, height 2, or empty
    float thickness = 0.05f;       // world units, the piece's x/z scale
    // Generated winding (when `points` is empty): like thread on a spool whose axis is the target's
    // x axis. `bends` bends `radius` out, `degreesPerBend` apart, moving `axisStep` along the axis
    // per bend from `axisStart`; the last bend is at the front (+z), where the rope leaves
    // downwards, so turning the target about x in the paying-out sense unwinds it.
    int bends = 6;
    float radius = 1;
    float degreesPerBend = 90;
    float axisStep = 0.05f;
    float axisStart = 0;
    float deadZone = 0.02f;  // bend test hysteresis (sine of the angle)
    // Child order: false, from the glued end out (child 0 is glued, the last child hangs);
    // true, from the hanging end in (child 0 hangs, so it always starts at the bend that will
    // come off next). Either way pieces come and go at the end of the child list.
    bool piecesFromFreeEnd = false;

    static void bind(ClassBinder<WrappedRope>& b);

    void start() override;
    void lateUpdate() override;

    // Bends the rope rests on now (0: it hangs free from the glue point).
    int wrappedBends() const { return wrapped_; }
    int pieceCount() const { return wrapped_ + 1; }
    int totalBends() const { return static_cast<int>(local_.size()) - 1; }
    // World position of rope point i (0: glue point, 1..: bends), or the free end for i past
    // the wrapped bends.
    Vec3 worldPoint(int i) const;
    Vec3 freeEnd() const;

private:
    Vec3 bendNormal(int bend, int wrappedCount) const;  // world normal of the bend with that many wrapped
    void updateWrapping();
    void syncPieces();

    std::vector<Vec3> local_;       // glue point then bends, target space
    std::vector<Vec3> restNormal_;  // per point (index 0 unused), target space, unit length
    int wrapped_ = 0;
    std::vector<Handle<GameObject>> pieces_;
};

}  // namespace engine
