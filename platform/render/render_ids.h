#pragma once
// Ids for GPU-side caches: every mesh, texture and material object gets one that is never reused,
// so a cache keyed by id cannot mistake a new object for a freed one at the same address.

#include <cstdint>

namespace engine {
std::uint64_t nextRenderId();
}
