/*
 * Frees the shared Anchor block when its last reference is released.
 */
#include "platform/core/handle.h"

namespace engine {

void Anchor::release() {
    if (--refs == 0) delete this;
}

}  // namespace engine
