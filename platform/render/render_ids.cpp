#include "platform/render/render_ids.h"

namespace engine {

std::uint64_t nextRenderId() {
    // Objects are made on the main thread only; a plain counter is enough.
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine
