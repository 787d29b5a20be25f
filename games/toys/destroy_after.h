#pragma once
// Scene helper for short-lived copies (a balloon's burst, a dropped ball): removes its object
// `seconds` after its first frame, so that copies made on every tap do not pile up.

#include "platform/core/engine.h"

namespace games::toys {

class DestroyAfter : public engine::Component {
public:
    float seconds = 2;

    static void bind(engine::ClassBinder<DestroyAfter>& b) {
        b.field("seconds", &DestroyAfter::seconds).unit("seconds").doc("time from the first frame until the object is removed");
    }

    void start() override { engine().destroy(&gameObject(), seconds); }
};

}  // namespace games::toys
