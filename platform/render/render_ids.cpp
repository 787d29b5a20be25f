#include "platform/render/render_ids.h"

#include <atomic>

namespace engine {

std::uint64_t nextRenderId() {
    // Atomic because downloaded pictures become textures on the download worker.
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
