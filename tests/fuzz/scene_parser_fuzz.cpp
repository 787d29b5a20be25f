// Scene and template files are content, but a player can edit the ones on disk: the parser must
// turn any bytes into either a doc or errors that name the file, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/scene_parser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Scenes and templates share one syntax and one parser.
    const std::string name = "fuzz.scene";
    engine::ParseOutcome outcome = engine::parseSceneText(text, name);
    if (!outcome.ok()) {
        // A failed parse keeps nothing but the file name, and every error names the file.
        if (!outcome.doc.roots.empty() || !outcome.doc.settings.empty()) __builtin_trap();
        for (const auto& error : outcome.errors)
            if (error.pos.file != name) __builtin_trap();
    }
    return 0;
}
