#include "shell/music.h"

namespace shell {

void Music::awake() {
    if (instance && instance.get() != this) {
        // Switched off at once so that its audio source never starts over the kept one.
        gameObject().setActive(false);
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().makePersistent(&gameObject());
}

}  // namespace shell
