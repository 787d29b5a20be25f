/*
 * Decodes parsed values into C++ fields, keeps the table of component classes and runs operations
 * by name. A decoder returns an empty string on success or an error text that its caller can
 * prefix with more context. References to scene objects are not filled in at once: the decoder
 * hands the loader a callback that writes the field later, so the field must stay at the same
 * address until then. A BoundCall is checked against the registry while it is decoded, and looked
 * up there again when it is called.
 */
#include "platform/core/reflection.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

// Finds the copy's counterpart by position: the third component of the original object maps to the
// third of the copy. This holds only while both objects keep their components in the same order.
// The original comes back when its object is not remapped or the index does not fit the copy.
Component* RefRemap::mapComponent(Component* original) const {
    GameObject* from = &original->gameObject();
    GameObject* to = map(from);
    if (to == from) return original;
    int index = from->componentIndex(original);
    if (index < 0 || index >= static_cast<int>(to->components().size())) return original;
    return to->components()[static_cast<size_t>(index)].get();
}

// The wording follows "found" in error messages. Names and tuples carry detail, so a pair given to
// an integer field reads "expected an integer, found a tuple of 2".
std::string describe(const Value& v) {
    switch (v.kind) {
        case Value::Kind::None: return "none";
        case Value::Kind::Bool: return "a boolean";
        case Value::Kind::Number: return "a number";
        case Value::Kind::String: return "a string";
        case Value::Kind::Ident: return "the name '" + v.text + "'";
        case Value::Kind::Tuple: return "a tuple of " + std::to_string(v.items.size());
        case Value::Kind::List: return "a list";
        case Value::Kind::Ref: return "an object reference";
        case Value::Kind::Call: return "an operation binding";
        case Value::Kind::Struct: return "a struct";
    }
    return "a value";
}

std::string expectError(const char* what, const Value& v) { return std::string("expected ") + what + ", found " + describe(v); }

std::string FieldCodec<bool>::decode(const Value& v, bool& out, FieldLoader&) {
    if (v.kind != Value::Kind::Bool) return expectError("true or false", v);
    out = v.boolean;
    return "";
}

std::string FieldCodec<int>::decode(const Value& v, int& out, FieldLoader&) {
    if (v.kind != Value::Kind::Number) return expectError("an integer", v);
    // A fraction such as 2.5 is refused rather than cut to 2. NaN is refused here too, since it is
    // unequal to itself.
    if (v.number != std::floor(v.number)) return "expected an integer, found " + std::to_string(v.number);
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined.
    if (v.number < -2147483648.0 || v.number > 2147483647.0) return "integer out of 32-bit range";
    out = static_cast<int>(v.number);
    return "";
}

std::string FieldCodec<float>::decode(const Value& v, float& out, FieldLoader&) {
    if (v.kind != Value::Kind::Number) return expectError("a number", v);
    out = static_cast<float>(v.number);
    return "";
}

std::string FieldCodec<double>::decode(const Value& v, double& out, FieldLoader&) {
    if (v.kind != Value::Kind::Number) return expectError("a number", v);
    out = v.number;
    return "";
}

std::string FieldCodec<std::string>::decode(const Value& v, std::string& out, FieldLoader&) {
    if (v.kind != Value::Kind::String) return expectError("a string", v);
    out = v.text;
    return "";
}

namespace {
// Shared by the vector, colour and rotation decoders. `out` needs room for maxCount floats. It may
// be partly written when a later item is not a number, so callers use a local array and copy it
// only when the error is empty. Slots beyond the given items keep the caller's defaults.
std::string numbers(const Value& v, size_t minCount, size_t maxCount, float* out, const char* what) {
    bool sequence = v.kind == Value::Kind::Tuple || v.kind == Value::Kind::List;
    if (!sequence || v.items.size() < minCount || v.items.size() > maxCount) return expectError(what, v);
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (v.items[i].kind != Value::Kind::Number) return expectError(what, v);
        out[i] = static_cast<float>(v.items[i].number);
    }
    return "";
}
}  // namespace

std::string FieldCodec<Vec2>::decode(const Value& v, Vec2& out, FieldLoader&) {
    float f[2];
    std::string err = numbers(v, 2, 2, f, "(x, y)");
    if (err.empty()) out = {f[0], f[1]};
    return err;
}

std::string FieldCodec<Vec3>::decode(const Value& v, Vec3& out, FieldLoader&) {
    // Two numbers are enough: (3, 4) becomes (3, 4, 0), with z taken from these zeros.
    float f[3] = {0, 0, 0};
    std::string err = numbers(v, 2, 3, f, "(x, y, z)");
    if (err.empty()) out = {f[0], f[1], f[2]};
    return err;
}

std::string FieldCodec<Vec4>::decode(const Value& v, Vec4& out, FieldLoader&) {
    float f[4];
    std::string err = numbers(v, 4, 4, f, "(x, y, z, w)");
    if (err.empty()) out = {f[0], f[1], f[2], f[3]};
    return err;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // A negative result marks a character that is no hex digit, as 0 is a valid digit.
    return -1;
}
}  // namespace

// Accepts a hex string or a sequence of three or four numbers. Hex pairs are scaled from 0..255 to
// 0..1, while plain numbers are taken as they are, with no scaling or clamping.
std::string FieldCodec<Color>::decode(const Value& v, Color& out, FieldLoader&) {
    if (v.kind == Value::Kind::String && !v.text.empty() && v.text[0] == '#') {
        // "#rrggbb" or "#rrggbbaa", as data records write colours.
        const std::string& t = v.text;
        if (t.size() != 7 && t.size() != 9) return "a colour is #rrggbb or #rrggbbaa, not '" + t + "'";
        float c[4] = {1, 1, 1, 1};
        // For "#ff8000" i takes 0, 2 and 4, reading the pairs ff, 80 and 00 into c[0] to c[2] as
        // 1, about 0.502 and 0. Alpha keeps its default of 1 unless a fourth pair follows.
        for (size_t i = 0; i + 1 < t.size(); i += 2) {
            int hi = hexDigit(t[i + 1]), lo = i + 2 < t.size() ? hexDigit(t[i + 2]) : -1;
            if (hi < 0 || lo < 0) return "a colour is #rrggbb or #rrggbbaa, not '" + t + "'";
            c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return "";
    }
    float f[4] = {1, 1, 1, 1};
    std::string err = numbers(v, 3, 4, f, "a colour (r, g, b[, a]) or #rrggbb");
    if (err.empty()) out = {f[0], f[1], f[2], f[3]};
    return err;
}

std::string FieldCodec<Quat>::decode(const Value& v, Quat& out, FieldLoader&) {
    float f[3];
    std::string err = numbers(v, 3, 3, f, "Euler angles (x, y, z) in degrees");
    // The angles are turned into a quaternion here, so the field does not keep the numbers as
    // written.
    if (err.empty()) out = Quat::euler(f[0], f[1], f[2]);
    return err;
}

std::string FieldCodec<Handle<GameObject>>::decode(const Value& v, Handle<GameObject>& out, FieldLoader& loader) {
    if (v.kind == Value::Kind::None) {
        out = nullptr;
        return "";
    }
    if (v.kind != Value::Kind::Ref) return expectError("an object reference (@Path)", v);
    // The callback outlives this call and writes through the pointer, so the handle must not move
    // or be destroyed before the loader resolves its references.
    Handle<GameObject>* slot = &out;
    loader.deferReference(v, [slot](GameObject* o) -> std::string {
        *slot = o;
        return "";
    });
    return "";
}

std::string decodeTemplate(const Value& v, TemplateRef& out, FieldLoader& loader) {
    if (v.kind != Value::Kind::String) return expectError("a template path (string)", v);
    std::string error;
    // `out` is overwritten even on failure, and a null result is what signals the error.
    out = loader.assets().loadTemplate(v.text, error);
    return out ? "" : error;
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
        case ArgKind::Bool: return "a boolean";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

// Returns a pointer into the vector, which is valid only until the list is changed. The binder
// replaces entries of the same name, so the first match is the only one in a table it filled.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const SequenceInfo* ClassInfo::sequence(std::string_view n) const {
    for (const auto& s : sequences)
        if (s.name == n) return &s;
    return nullptr;
}

ClassRegistry& ClassRegistry::global() {
    // Built on the first call, so code that registers classes during static initialisation does
    // not depend on the order of source files.
    static ClassRegistry registry;
    return registry;
}

// Takes ownership of the entry. The maps hold plain pointers into it, which stay valid as classes_
// grows because the vector moves the unique_ptrs and not the entries themselves.
ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    if (auto it = byType_.find(info->type); it != byType_.end()) {
        // Registering twice (several engines in one test program) keeps the first entry.
        return *it->second;
    }
    ClassInfo* raw = info.get();
    // On a name clash the first class keeps the name. The second is still stored and can be found
    // by its type, but not by name.
    if (byName_.count(raw->name)) logError("component class name '", raw->name, "' registered twice");
    else byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    classes_.push_back(std::move(info));
    return *raw;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The order is that of registration.
std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& c : classes_) out.push_back(c.get());
    return out;
}

namespace {
// The stored type must match exactly, with no conversion: an int passed to an operation that takes
// a float is refused. The bound functions read the argument with std::get, which would throw on a
// mismatch.
bool argMatches(ArgKind kind, const OpArg& arg) {
    switch (kind) {
        case ArgKind::None: return std::holds_alternative<std::monostate>(arg);
        case ArgKind::Int: return std::holds_alternative<int>(arg);
        case ArgKind::Float: return std::holds_alternative<float>(arg);
        case ArgKind::String: return std::holds_alternative<std::string>(arg);
        case ArgKind::Bool: return std::holds_alternative<bool>(arg);
        case ArgKind::Object: return std::holds_alternative<Handle<GameObject>>(arg);
    }
    return false;
}
}  // namespace

// True means the operation was called. An unknown name or a wrong argument type is logged and
// leaves the target untouched.
bool callOperation(Component& target, std::string_view operation, const OpArg& argument) {
    const OpInfo* op = target.classInfo().op(operation);
    if (!op) {
        logError(target.className(), " has no operation '", operation, "'");
        return false;
    }
    if (!argMatches(op->arg, argument)) {
        logError(target.className(), ".", operation, " takes ", argKindName(op->arg));
        return false;
    }
    op->call(target, argument);
    return true;
}

void BoundCall::call() const {
    GameObject* o = target.get();
    if (!o) {
        logError("bound operation ", describe(), ": its object is gone");
        return;
    }
    // The class is looked up by name on each call. An unknown class leaves `c` null and ends in
    // the same error as a missing component.
    const ClassInfo* info = ClassRegistry::global().find(className);
    Component* c = nullptr;
    if (info)
        for (const auto& comp : o->components())
            if (!comp->destroyed() && info->isInstance(*comp)) {
                c = comp.get();
                break;
            }
    if (!c) {
        logError("bound operation ", describe(), ": no ", className, " on '", o->name(), "'");
        return;
    }
    // The operation is looked up in the found component's own table, so an entry rebound by a
    // subclass is the one that runs.
    callOperation(*c, operation, argument);
}

std::string BoundCall::describe() const {
    GameObject* o = target.get();
    return (o ? o->path() : std::string("(missing)")) + " -> " + className + "." + operation;
}

// Class, operation and argument are checked while loading, so a mistyped binding fails then and
// not at the first call. The target and an object argument are filled in later through deferred
// callbacks. An error can leave `out` partly written.
std::string FieldCodec<BoundCall>::decode(const Value& v, BoundCall& out, FieldLoader& loader) {
    if (v.kind != Value::Kind::Call || !v.call) return expectError("an operation binding @Target -> Class.Operation(arg)", v);
    const CallValue& call = *v.call;
    const ClassInfo* info = ClassRegistry::global().find(call.className);
    if (!info) return "unknown component class '" + call.className + "'";
    const OpInfo* op = info->op(call.operation);
    if (!op) return call.className + " has no operation '" + call.operation + "'";
    out.className = call.className;
    out.operation = call.operation;
    // Clears an argument left from an earlier value, so an operation without one passes
    // argMatches.
    out.argument = std::monostate{};
    if (call.argument.size() > 1) return "an operation takes at most one argument";
    if (call.argument.empty()) {
        if (op->arg != ArgKind::None) return call.className + "." + call.operation + " takes " + argKindName(op->arg);
    } else {
        const Value& a = call.argument.front();
        std::string err;
        // The operation's declared kind decides how the argument is read. A 3 written for a float
        // operation is stored as the float 3.0, which the exact type check in callOperation then
        // accepts.
        switch (op->arg) {
            case ArgKind::None: return call.className + "." + call.operation + " takes no argument";
            case ArgKind::Int: {
                int i = 0;
                err = FieldCodec<int>::decode(a, i, loader);
                out.argument = i;
                break;
            }
            case ArgKind::Float: {
                float f = 0;
                err = FieldCodec<float>::decode(a, f, loader);
                out.argument = f;
                break;
            }
            case ArgKind::String: {
                std::string s;
                err = FieldCodec<std::string>::decode(a, s, loader);
                out.argument = s;
                break;
            }
            case ArgKind::Bool: {
                bool b = false;
                err = FieldCodec<bool>::decode(a, b, loader);
                out.argument = b;
                break;
            }
            case ArgKind::Object: {
                // The empty handle is stored first so that `none` still counts as an object
                // argument, and the operation receives a null pointer.
                out.argument = Handle<GameObject>();
                if (a.kind == Value::Kind::None) break;
                if (a.kind != Value::Kind::Ref) return expectError("an object reference as argument", a);
                BoundCall* slot = &out;
                loader.deferReference(a, [slot](GameObject* o) -> std::string {
                    slot->argument = Handle<GameObject>(o);
                    return "";
                });
                break;
            }
        }
        if (!err.empty()) return "argument: " + err;
    }
    // The target goes through the same deferral as object fields, so a plain reference value is
    // built for it from the binding.
    BoundCall* slot = &out;
    std::string className = call.className;
    Value targetRef;
    targetRef.kind = Value::Kind::Ref;
    targetRef.pos = v.pos;
    targetRef.ref = call.target;
    // The class name is copied into the callback, which may run after the parsed value is gone.
    // `info` can be kept as a pointer because the registry owns the entry and does not remove it.
    // An object without a matching component is reported here, and the target stays unset.
    loader.deferReference(targetRef, [slot, className, info](GameObject* o) -> std::string {
        for (const auto& comp : o->components())
            if (info->isInstance(*comp)) {
                slot->target = o;
                return "";
            }
        return "object '" + o->name() + "' has no " + className + " for the bound operation";
    });
    return "";
}

// Redirects a copied binding to the copied objects. An argument can hold a reference only when it
// is an object handle. For the other kinds get_if gives null and the argument is left alone.
void remapValue(BoundCall& call, const RefRemap& m) {
    remapValue(call.target, m);
    if (auto* h = std::get_if<Handle<GameObject>>(&call.argument)) remapValue(*h, m);
}

}  // namespace engine
