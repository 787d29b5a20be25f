// Content validator: loads every scene and template under a content folder, checks that its
// prepared pack is current, and prints every error found. Exit status 0 when the content is clean.
// With --describe it prints instead the reference of every component class scene files can name
// (fields with type, default, unit and doc; operations; sequences), as text, --json or --markdown.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/content_check.h"
#include "app/runner/modules.h"
#include "app/runner/runner.h"
#include "platform/core/class_reference.h"

namespace {

int usage(const char* self, int status) {
    std::printf(
        "Usage: %s [CONTENT_DIR]\n"
        "       %s --describe [--json | --markdown]\n"
        "Checks every scene and template file of the content folder and that its prepared.pack is\n"
        "current, or prints the reference of every component class a scene file can name.\n",
        self, self);
    return status;
}

int describe(const std::string& format) {
    app::registerAllComponents();
    auto classes = engine::describeClasses(engine::ClassRegistry::global());
    std::string text = format == "--json"       ? engine::classReferenceJson(classes)
                       : format == "--markdown" ? engine::classReferenceMarkdown(classes)
                                                : engine::classReferenceText(classes);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return usage(argv[0], 0);
    if (!args.empty() && args[0] == "--describe") {
        if (args.size() > 2 || (args.size() == 2 && args[1] != "--json" && args[1] != "--markdown")) return usage(argv[0], 2);
        return describe(args.size() == 2 ? args[1] : "");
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
