// Prepares the content folder's meshes and pictures into its prepared.pack (docs/assets.md).
// The build runs it whenever a source changes; exit status 1 when a source does not load.
#include <cstdio>
#include <string>

#include "platform/render/prepared_assets.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::printf("Usage: %s CONTENT_DIR\nWrites CONTENT_DIR/prepared.pack from its .obj and .png files.\n", argv[0]);
        return argc == 2 ? 0 : 2;
    }
    engine::PrepareReport report = engine::prepareContent(argv[1]);
    for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("prepared %d meshes (%.2f MB) and %d pictures (%.2f MB) from %.2f MB of sources\n", report.meshes,
                static_cast<double>(report.meshBytes) / 1e6, report.pictures, static_cast<double>(report.pictureBytes) / 1e6,
                static_cast<double>(report.sourceBytes) / 1e6);
    return report.errors.empty() ? 0 : 1;
}
