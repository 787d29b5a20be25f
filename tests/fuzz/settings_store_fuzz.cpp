// The progress file can be damaged by a crash, a full disk or a hand edit. Whatever bytes lie
// in settings.db, opening the store must not fault, and the store must then keep what the game
// writes: a value written after the open reads back after a reopen whenever the store said
// it was saving.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/support/temp_content.h"

namespace {
testing_support::TempContent* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    fuzz::scratchInMemory();
    folder = new testing_support::TempContent();
    std::atexit([] { delete folder; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(folder->root()) / "data";
    std::error_code ec;
    fs::remove_all(directory, ec);
    fs::create_directories(directory);
    std::ofstream(directory / engine::SettingsStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    bool saved = false;
    {
        engine::SettingsStore store(directory.string());
        // Reads of keys the seed files hold, whatever they turned into.
        (void)store.GetInt("Coins", 0);
        (void)store.GetString("Name", "");
        (void)store.HasKey("Level");
        store.SetInt("fuzz.written", 7);
        store.SetString("fuzz.text", "kept");
        saved = store.persistent();
    }
    engine::SettingsStore reopened(directory.string());
    if (saved && (reopened.GetInt("fuzz.written", 0) != 7 || reopened.GetString("fuzz.text", "") != "kept")) __builtin_trap();
    return 0;
}
