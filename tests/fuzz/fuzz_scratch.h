#pragma once
// Scratch files of the fuzz programs go to memory when the machine has a memory file system:
// the store and the remote-config cache sync every write, which on a disk would cost more
// than the code under test.

#include <cstdlib>
#include <filesystem>

namespace fuzz {

inline void scratchInMemory() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) setenv("TMPDIR", "/dev/shm", 1);
}

}  // namespace fuzz
