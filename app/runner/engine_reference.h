#pragma once
// The reference of the engine as the code has it, for `validate_content --describe` and the
// generated docs/components.md: every component class (the reflection table), and the
// subsystems of the desktop player's engine in the order the frame runs them.

#include <string>
#include <vector>

namespace app {

struct SubsystemReference {
    int order = 0;             // lower runs first at every stage of the frame
    std::string name;          // the class, with its namespace
    bool desktopOnly = false;  // a headless session does not install it
};

// The subsystems a desktop session installs, read from sessions built for the purpose (one
// drawn, one headless, to tell which are the desktop's own): nothing is opened or drawn.
std::vector<SubsystemReference> describeSubsystems();

// The frame order as plain text (one line each), as a JSON array, and as a Markdown section.
std::string subsystemsText(const std::vector<SubsystemReference>& subsystems);
std::string subsystemsJson(const std::vector<SubsystemReference>& subsystems);
std::string subsystemsMarkdown(const std::vector<SubsystemReference>& subsystems);

// docs/components.md: the component classes, then the frame order.
std::string componentReferencePage();

}  // namespace app
