// Content validator: loads every scene and template under a content folder, checks that its
// prepared pack is current, and prints every error found. Exit status 0 when the content is clean.
#include <cstdio>
#include <string>

#include "app/runner/content_check.h"
#include "app/runner/runner.h"

int main(int argc, char** argv) {
    app::RunOptions options;
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::printf("Usage: %s [CONTENT_DIR]\nChecks every scene and template file of the content folder, and that its prepared.pack is current.\n", argv[0]);
        return argc > 2 ? 2 : 0;
    }
    if (argc == 2) options.contentDir = argv[1];
    std::string dir = app::resolveContentDir(options);
    app::ContentReport report = app::checkContent(dir);
    for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("%d scenes, %d templates, %zu errors in %s\n", report.scenes, report.templates, report.errors.size(),
                dir.c_str());
    return report.errors.empty() ? 0 : 1;
}
