#pragma once
// Idle props for the prop lines: lent from the front, returned to the back, and made from the
// chosen skin's prop template only when none is idle.

#include <vector>

#include "shell/singleton_pipe.h"

namespace games::pipe {

class PropPool : public shell::SingletonPipe<PropPool> {
public:
    int propAmount = 0;                                           // props made so far
    std::vector<engine::Handle<engine::GameObject>> listOfProps;  // idle props

    static void bind(engine::ClassBinder<PropPool>& b);

    // An idle prop, or a new one made as a child of the pool. Null (with an error line) when
    // none is idle and the skin has no prop template.
    engine::GameObject* GetProp();
    // Back under the pool, kinematic and hidden, at the end of the idle list.
    void ReturnProp(engine::GameObject* prop);
};

}  // namespace games::pipe
