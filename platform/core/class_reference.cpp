/*
 * Builds a description of the registered component classes and writes it out in three formats.
 * describeClasses reads the registry once into plain strings, and the text, JSON and Markdown
 * writers work from that list alone, so they need neither the registry nor a live component. The
 * writers keep the order they are given; sorting by name happens in describeClasses. A new kind of
 * information therefore has to be gathered there first and then added to each writer.
 */
#include "platform/core/class_reference.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string argumentName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "text";
        case ArgKind::Bool: return "bool";
        case ArgKind::Object: return "object (@Path)";
    }
    // A kind without a case of its own ends here and reads like an operation without an argument.
    return "";
}

// A table cell: pipes would end the cell, newlines the row.
std::string cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else if (c == '\n') out += ' ';
        else out += c;
    }
    return out;
}

}  // namespace

std::vector<ClassReference> describeClasses(const ClassRegistry& registry) {
    std::vector<ClassReference> out;
    for (const ClassInfo* info : registry.all()) {
        // Classes without a name cannot be written in a scene file, so they are left out.
        if (!info->named) continue;
        ClassReference ref;
        ref.name = info->name;
        // This component belongs to no object, so constructors and the show functions must work
        // without an owner. It is there only to have its default values read, and is destroyed at
        // the end of the pass.
        std::unique_ptr<Component> defaults = info->create();
        for (const FieldInfo& f : info->fields)
            ref.fields.push_back({f.name, f.type, f.show ? f.show(*defaults) : "", f.unit, f.doc});
        for (const OpInfo& o : info->ops) ref.operations.push_back({o.name, argumentName(o.arg), o.doc});
        // Sequences reuse the record of operations with an empty argument, since they take none.
        for (const SequenceInfo& q : info->sequences) ref.sequences.push_back({q.name, "", q.doc});
        out.push_back(std::move(ref));
    }
    std::sort(out.begin(), out.end(), [](const ClassReference& a, const ClassReference& b) { return a.name < b.name; });
    return out;
}

std::string classReferenceText(const std::vector<ClassReference>& classes) {
    std::string out;
    for (const ClassReference& c : classes) {
        out += c.name + "\n";
        for (const FieldReference& f : c.fields) {
            out += "  field " + f.name + ": " + f.type + " = " + f.defaultValue;
            // The unit and the doc line are left out along with their markers when empty, so a
            // field without them ends after its default value.
            if (!f.unit.empty()) out += " [" + f.unit + "]";
            if (!f.doc.empty()) out += "  -- " + f.doc;
            out += "\n";
        }
        for (const CallReference& o : c.operations) {
            out += "  op " + o.name + "(" + o.argument + ")";
            if (!o.doc.empty()) out += "  -- " + o.doc;
            out += "\n";
        }
        for (const CallReference& q : c.sequences) {
            out += "  sequence " + q.name + "()";
            if (!q.doc.empty()) out += "  -- " + q.doc;
            out += "\n";
        }
    }
    return out;
}

std::string classReferenceJson(const std::vector<ClassReference>& classes) {
    // Created as arrays from the start, here and below, because a default json value is null: a
    // class without fields then shows [] and an empty list of classes does too.
    nlohmann::json doc = nlohmann::json::array();
    for (const ClassReference& c : classes) {
        nlohmann::json fields = nlohmann::json::array(), ops = nlohmann::json::array(), seqs = nlohmann::json::array();
        for (const FieldReference& f : c.fields)
            fields.push_back({{"name", f.name}, {"type", f.type}, {"default", f.defaultValue}, {"unit", f.unit}, {"doc", f.doc}});
        for (const CallReference& o : c.operations) ops.push_back({{"name", o.name}, {"argument", o.argument}, {"doc", o.doc}});
        for (const CallReference& q : c.sequences) seqs.push_back({{"name", q.name}, {"doc", q.doc}});
        // The library keeps object keys in alphabetical order, so the order written here does not
        // show in the output.
        doc.push_back({{"class", c.name}, {"fields", fields}, {"operations", ops}, {"sequences", seqs}});
    }
    // dump throws when a string is not valid UTF-8, so names, docs and default values must be.
    return doc.dump(2) + "\n";
}

std::string classReferenceMarkdown(const std::vector<ClassReference>& classes) {
    // This wording is part of the generated page, so changing it, or the layout below, means
    // generating the page again.
    std::string out =
        "# Component reference\n\n"
        "Generated from the reflection table by `validate_content --describe --subsystems --markdown`\n"
        "(build target `component_docs`); a test fails when this page is not current. Every class a\n"
        "scene file can name, with its fields (type as the file writes it, default, unit), operations\n"
        "and sequences; at the end, the [frame order](#frame-order) of the engine's subsystems.\n\n";
    for (const ClassReference& c : classes) {
        // Links to headings use the lower-case form, so "Camera" points to #camera. The unsigned
        // char parameter matters because tolower is undefined for negative values.
        std::string anchor = c.name;
        std::transform(anchor.begin(), anchor.end(), anchor.begin(), [](unsigned char ch) { return std::tolower(ch); });
        out += "- [" + c.name + "](#" + anchor + ")\n";
    }
    for (const ClassReference& c : classes) {
        out += "\n## " + c.name + "\n\n";
        if (!c.fields.empty()) {
            out += "| field | type | default | unit | what it is |\n|---|---|---|---|---|\n";
            for (const FieldReference& f : c.fields)
                out += "| " + cell(f.name) + " | " + cell(f.type) + " | `" + cell(f.defaultValue) + "` | " + cell(f.unit) +
                       " | " + cell(f.doc) + " |\n";
        }
        if (!c.operations.empty() || !c.sequences.empty()) {
            // The blank line ends the fields table; without it Markdown would read the next header
            // as one more row.
            if (!c.fields.empty()) out += "\n";
            out += "| operation | argument | what it does |\n|---|---|---|\n";
            for (const CallReference& o : c.operations)
                out += "| " + cell(o.name) + " | " + cell(o.argument) + " | " + cell(o.doc) + " |\n";
            // Sequences share the operations table and are told apart by the "(sequence)" mark
            // after the name.
            for (const CallReference& q : c.sequences) out += "| " + cell(q.name) + " (sequence) |  | " + cell(q.doc) + " |\n";
        }
        if (c.fields.empty() && c.operations.empty() && c.sequences.empty()) out += "No fields or operations.\n";
    }
    return out;
}

}  // namespace engine
