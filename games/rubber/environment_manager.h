#pragma once
// A hook for the level's surroundings; it does nothing yet, on its first frame or any other.

#include "platform/core/engine.h"

namespace games::rubber {

class EnvironmentManager : public engine::Component {};

}  // namespace games::rubber
