#pragma once
// One hole of a spiro gear. Tapping it moves the three trails to this hole (in the colour last
// chosen) and the visible pencil with them.

#include "platform/core/engine.h"

namespace games::drawing {

class Controller : public engine::Component {
public:
    engine::Handle<engine::GameObject> Pen;  // the visible pencil; a sibling of the hole
    int holenum = 0;                         // this hole's number
    // The hole in use, shared by every hole of the scene; back to 0 when the scene's holes start.
    inline static int holenumber = 0;

    static void bind(engine::ClassBinder<Controller>& b);
    void start() override;
    void onPointerDown() override;
};

}  // namespace games::drawing
