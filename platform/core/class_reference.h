#pragma once
// The reference of every component class a scene file can name, read from the reflection table
// itself (so it cannot drift from the code): each field with its type, its default (read from a
// default-constructed component), its unit and its doc line; each operation with its argument;
// each sequence. `validate_content --describe` prints it, and docs/components.md is generated
// from it.

#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

struct FieldReference {
    std::string name, type, defaultValue, unit, doc;
};

struct CallReference {
    std::string name;
    std::string argument;  // "" for none, else "int", "float", "text", "bool", "object (@Path)"
    std::string doc;
};

struct ClassReference {
    std::string name;
    std::vector<FieldReference> fields;
    std::vector<CallReference> operations;
    std::vector<CallReference> sequences;
};

// Every named class of the registry, in name order, fields in their bind order.
std::vector<ClassReference> describeClasses(const ClassRegistry& registry);

// The same reference as plain text (one block per class), as JSON, and as the Markdown page.
std::string classReferenceText(const std::vector<ClassReference>& classes);
std::string classReferenceJson(const std::vector<ClassReference>& classes);
std::string classReferenceMarkdown(const std::vector<ClassReference>& classes);

}  // namespace engine
