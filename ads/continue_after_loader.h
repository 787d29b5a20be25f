#pragma once
// Keeps the first scene from stranding the player when it is opened again later in the run
// (a menu's way home by build index): the persistent loader acts once per run and its copy in
// the reopened scene removes itself, so this goes straight on to the loader's next scene. On
// the first visit it does nothing and the loader opens the next scene after its wait.

#include "platform/core/engine.h"

namespace ads {

class ContinueAfterLoader : public engine::Component {
public:
    void start() override;
};

}  // namespace ads
