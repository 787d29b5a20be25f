/*
 * Reads the subsystem list out of real sessions and formats it as text, JSON or Markdown.
 * describeSubsystems builds a headless and a drawn session and compares class names; the
 * formatters turn its rows into strings in the order given.
 */
#include "app/runner/engine_reference.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/runner/modules.h"
#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/core/class_reference.h"

namespace app {

namespace {

// typeid on a reference to a polymorphic object gives the object's own class, not Subsystem. If
// demangling fails, the mangled name is returned instead.
std::string className(const engine::Subsystem& subsystem) {
    const char* mangled = typeid(subsystem).name();
    int status = 0;
    // __cxa_demangle hands back a malloc'ed buffer, so it is released with std::free, after the
    // return value has been copied from it.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

std::vector<SubsystemReference> describeSubsystems() {
    std::vector<std::string> headless;
    {
        // The inner block ends the headless session before the drawn one is built; only the names
        // are carried over.
        GameSession session(sessionOptions("", "", engine::LogLevel::None, SessionDisplay::Headless));
        for (const auto& entry : session.engine().subsystems()) headless.push_back(className(*entry.subsystem));
    }
    GameSession session(sessionOptions("", "", engine::LogLevel::None, SessionDisplay::Drawn));
    std::vector<SubsystemReference> out;
    for (const auto& entry : session.engine().subsystems()) {
        std::string name = className(*entry.subsystem);
        const bool desktopOnly = std::find(headless.begin(), headless.end(), name) == headless.end();
        out.push_back({entry.order, std::move(name), desktopOnly});
    }
    return out;
}

std::string subsystemsText(const std::vector<SubsystemReference>& subsystems) {
    std::string out = "Subsystems in frame order (lower first at every stage)\n";
    // Padding right-aligns orders of up to three digits: 0 gets four spaces and 510 gets two, both
    // five characters wide.
    for (const SubsystemReference& s : subsystems)
        out += std::string(s.order < 10 ? "    " : s.order < 100 ? "   " : "  ") + std::to_string(s.order) + "  " + s.name +
               (s.desktopOnly ? "  (desktop only)" : "") + "\n";
    return out;
}

std::string subsystemsJson(const std::vector<SubsystemReference>& subsystems) {
    // Class names are C++ identifiers and "::": nothing in them needs escaping.
    std::string out = "[";
    // The comma goes before each item but the first, so none trails at the end.
    for (size_t i = 0; i < subsystems.size(); ++i)
        out += std::string(i ? "," : "") + "\n  {\"order\": " + std::to_string(subsystems[i].order) + ", \"name\": \"" +
               subsystems[i].name + "\", \"desktopOnly\": " + (subsystems[i].desktopOnly ? "true" : "false") + "}";
    return out + "\n]\n";
}

std::string subsystemsMarkdown(const std::vector<SubsystemReference>& subsystems) {
    std::string out =
        "\n# Frame order\n\n"
        "The subsystems of the desktop player's engine, as `validate_content --describe --subsystems`\n"
        "reads them from a session. Lower orders run first at every stage of the frame; each order is\n"
        "given where the subsystem is installed, most as the `kOrder` constant of its class.\n\n"
        "| order | subsystem | runs |\n|---|---|---|\n";
    for (const SubsystemReference& s : subsystems)
        out += "| " + std::to_string(s.order) + " | `" + s.name + "` | " + (s.desktopOnly ? "desktop only" : "headless too") +
               " |\n";
    return out;
}

std::string componentReferencePage() {
    // Registered here although each session does it too: C++ does not fix which side of the + runs
    // first, so the class table could otherwise be read before a session had filled it.
    registerAllComponents();
    return engine::classReferenceMarkdown(engine::describeClasses(engine::ClassRegistry::global())) +
           subsystemsMarkdown(describeSubsystems());
}

}  // namespace app
