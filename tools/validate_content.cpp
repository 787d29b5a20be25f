// Content validator: loads every scene and template under a content folder, checks that its
// prepared pack is current, and prints every error found. Exit status 0 when the content is clean.
// With --describe it prints instead the reference of every component class scene files can name
// (fields with type, default, unit and doc; operations; sequences), as text, --json or --markdown;
// with --subsystems also the engine's subsystems in frame order (docs/components.md has both).
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/content_check.h"
#include "app/runner/engine_reference.h"
#include "app/runner/modules.h"
#include "app/runner/runner.h"
#include "platform/core/class_reference.h"

namespace {

int usage(const char* self, int status) {
    std::printf(
        "Usage: %s [CONTENT_DIR]\n"
        "       %s --describe [--subsystems] [--json | --markdown]\n"
        "Checks every scene and template file of the content folder and that its prepared.pack is\n"
        "current, or prints the reference of every component class a scene file can name (and with\n"
        "--subsystems the engine's subsystems in the order the frame runs them).\n",
        self, self);
    return status;
}

int describe(const std::string& format, bool subsystems) {
    std::string text;
    if (format == "--markdown" && subsystems) {
        text = app::componentReferencePage();
    } else {
        app::registerAllComponents();
        auto classes = engine::describeClasses(engine::ClassRegistry::global());
        if (format == "--json") {
            text = engine::classReferenceJson(classes);
            // One document: {"classes": [...], "subsystems": [...]}.
            if (subsystems)
                text = "{\"classes\": " + text + ", \"subsystems\": " + app::subsystemsJson(app::describeSubsystems()) + "}\n";
        } else {
            text = format == "--markdown" ? engine::classReferenceMarkdown(classes) : engine::classReferenceText(classes);
            if (subsystems) text += "\n" + app::subsystemsText(app::describeSubsystems());
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return usage(argv[0], 0);
    if (!args.empty() && args[0] == "--describe") {
        std::string format;
        bool subsystems = false;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--subsystems" && !subsystems) subsystems = true;
            else if ((args[i] == "--json" || args[i] == "--markdown") && format.empty()) format = args[i];
            else return usage(argv[0], 2);
        }
        return describe(format, subsystems);
    }
    if (args.size() > 1 || (!args.empty() && args[0].rfind("--", 0) == 0)) return usage(argv[0], 2);
    app::RunOptions options;
    if (args.size() == 1) options.contentDir = args[0];
    std::string dir = app::resolveContentDir(options);
    app::ContentReport report = app::checkContent(dir);
    for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("%d scenes, %d templates, %zu errors in %s\n", report.scenes, report.templates, report.errors.size(),
                dir.c_str());
    return report.errors.empty() ? 0 : 1;
}
