#pragma once
// The parsed form of a scene or template file: a tree of object declarations with their
// properties, components and field values, exactly as written (repeat blocks already expanded).
// The parser (scene_parser.h) makes it from text; the scene loader turns it into live objects.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// A file name shared by every position of one file: copying a position copies a pointer, not
// the text (a large scene holds hundreds of thousands of positions).
class FileName {
public:
    FileName() = default;
    FileName(std::string name) : name_(std::make_shared<const std::string>(std::move(name))) {}
    FileName(const char* name) : FileName(std::string(name)) {}
    const std::string& str() const {
        static const std::string empty;
        return name_ ? *name_ : empty;
    }
    operator const std::string&() const { return str(); }
    bool operator==(const FileName& o) const { return str() == o.str(); }
    bool operator==(const std::string& o) const { return str() == o; }
    bool operator==(const char* o) const { return str() == o; }
    friend std::ostream& operator<<(std::ostream& out, const FileName& f) { return out << f.str(); }

private:
    std::shared_ptr<const std::string> name_;
};

// Where a declaration came from, for error messages ("content/scenes/PC1.scene:12").
struct SourcePos {
    FileName file;
    int line = 0;
};

struct Value;

// "@Path/To/Object": an object of the same file (or template), by names from a top-level object.
struct ObjectRefValue {
    std::string path;
};

// "@Path -> Class.Operation(argument)": a bound operation, as used by buttons and scene events.
struct CallValue {
    ObjectRefValue target;
    std::string className;
    std::string operation;
    std::vector<Value> argument;  // empty: no argument; otherwise exactly one value
};

struct FieldAssign;

struct Value {
    enum class Kind { None, Bool, Number, String, Ident, Tuple, List, Ref, Call, Struct };
    Kind kind = Kind::None;
    SourcePos pos;
    bool boolean = false;
    double number = 0.0;
    std::string text;                 // String contents, or an Ident (enum name such as Continuous)
    std::vector<Value> items;         // Tuple "(1, 2, 3)" and "#rrggbb[aa]" colours; List "[a, b]"
    ObjectRefValue ref;               // Ref
    std::shared_ptr<CallValue> call;  // Call
    std::vector<FieldAssign> fields;  // Struct "{ name = value ... }"
};

struct FieldAssign {
    std::string name;
    Value value;
    SourcePos pos;
};

// "ClassName { field = value ... }" inside an object.
struct ComponentDecl {
    std::string className;
    std::vector<FieldAssign> fields;
    SourcePos pos;
};

struct NodeDecl;

// Changes made by a template instance to an object inside the template ("override "Path" {...}").
struct OverrideDecl {
    std::string path;                       // relative to the instance root; "" is the root itself
    std::vector<FieldAssign> properties;    // name, tag, layer, active, position, rotation, scale
    std::vector<ComponentDecl> components;  // merged into a component of the same class, else added
    std::vector<NodeDecl> children;         // extra children
    SourcePos pos;
};

// One node of the tree: either a plain object or an instance of a template file.
struct NodeDecl {
    enum class Kind { Object, Instance };
    Kind kind = Kind::Object;
    SourcePos pos;
    std::string name;                       // object name; for an instance, the new name (may be empty)
    std::string templatePath;               // Instance: path of the template file, from the content root
    std::vector<FieldAssign> properties;    // name, tag, layer, active, position, rotation, scale
    std::vector<ComponentDecl> components;  // Object: its components; Instance: overrides of the root
    std::vector<NodeDecl> children;         // Object: children; Instance: extra children of the root
    std::vector<OverrideDecl> overrides;    // Instance only
};

// A whole file. A template file has exactly one root.
struct SceneDoc {
    std::string file;
    // The format version the file's first line names ("format 1"); 0 when the file has no
    // version line (read as the first version; shipped content always names it).
    int formatVersion = 0;
    std::vector<FieldAssign> settings;  // "settings { gravity = (0, -9.81, 0) ... }" at top level
    std::vector<NodeDecl> roots;
};

struct ParseError {
    SourcePos pos;
    std::string message;
};

}  // namespace engine
