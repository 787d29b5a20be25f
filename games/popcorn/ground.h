#pragma once
// The volume below the container: each piece tagged "PopCorn" that enters it counts as fallen
// (the third fails the level) and is re-tagged so that it never counts again and no longer
// covers a mark.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class ground : public engine::Component {
public:
    int i = 0;  // kept for the scenes; nothing reads it

    static void bind(engine::ClassBinder<ground>& b);

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace games::popcorn
