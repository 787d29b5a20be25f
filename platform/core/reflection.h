#pragma once
// Reflection: each component class declares its fields and public operations once, in a static
// bind function, and registers under its class name:
//
//   static void bind(ClassBinder<MenuManager>& b) {
//       b.field("level", &MenuManager::level);
//       b.op("LoadScene", &MenuManager::LoadScene);           // void LoadScene(GameObject*)
//       b.sequence("ShowPanel", &MenuManager::ShowPanel);      // Sequence ShowPanel()
//   }
//   registry.add<MenuManager>("MenuManager");
//
// The scene loader (field values from files), button bindings, delayed calls by name and
// sequences started by name all go through this table. Unknown names are loud errors.
//
// Index: FieldLoader, RefRemap, FieldCodec (value decoding per C++ type), OpArg/OpInfo,
// ClassInfo, ClassBinder, StructBinder, ClassRegistry, BoundCall.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene_doc.h"

namespace engine {

class Assets;

// What a field decoder may ask of the scene loader.
class FieldLoader {
public:
    virtual ~FieldLoader() = default;
    virtual Assets& assets() = 0;
    // Object references are resolved once the whole file is built. `apply` gets the object the
    // path names and returns an error text, or "" when it took it.
    virtual void deferReference(const Value& ref, std::function<std::string(GameObject*)> apply) = 0;
};

// Maps references into a copied tree onto the copy (identity for anything outside it).
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual GameObject* map(GameObject* original) const = 0;
    Component* mapComponent(Component* original) const;
};

// ---- decoding values by C++ type ----

template <class T, class Enable = void>
struct FieldCodec;  // static std::string decode(const Value&, T&, FieldLoader&): "" or an error

std::string describe(const Value& v);  // "a number", "a string", ... for messages
std::string expectError(const char* what, const Value& v);

template <>
struct FieldCodec<bool> {
    static std::string decode(const Value& v, bool& out, FieldLoader&);
};
template <>
struct FieldCodec<int> {
    static std::string decode(const Value& v, int& out, FieldLoader&);
};
template <>
struct FieldCodec<float> {
    static std::string decode(const Value& v, float& out, FieldLoader&);
};
template <>
struct FieldCodec<double> {
    static std::string decode(const Value& v, double& out, FieldLoader&);
};
template <>
struct FieldCodec<std::string> {
    static std::string decode(const Value& v, std::string& out, FieldLoader&);
};
template <>
struct FieldCodec<Vec2> {
    static std::string decode(const Value& v, Vec2& out, FieldLoader&);
};
template <>
struct FieldCodec<Vec3> {
    static std::string decode(const Value& v, Vec3& out, FieldLoader&);
};
template <>
struct FieldCodec<Vec4> {
    static std::string decode(const Value& v, Vec4& out, FieldLoader&);
};
template <>
struct FieldCodec<Color> {
    static std::string decode(const Value& v, Color& out, FieldLoader&);
};
// A rotation is written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string decode(const Value& v, Quat& out, FieldLoader&);
};

template <>
struct FieldCodec<Handle<GameObject>> {
    static std::string decode(const Value& v, Handle<GameObject>& out, FieldLoader& loader);
};

// A reference to a component: the path names its object, which must carry a T.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string decode(const Value& v, Handle<T>& out, FieldLoader& loader) {
        if (v.kind == Value::Kind::None) {
            out = nullptr;
            return "";
        }
        if (v.kind != Value::Kind::Ref) return expectError("an object reference (@Path)", v);
        Handle<T>* slot = &out;
        loader.deferReference(v, [slot, path = v.ref.path](GameObject* o) -> std::string {
            T* c = o->getComponent<T>();
            if (!c) return "object '" + path + "' has no component of the referenced type";
            *slot = c;
            return "";
        });
        return "";
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string decode(const Value& v, std::vector<T>& out, FieldLoader& loader) {
        if (v.kind == Value::Kind::None) {
            out.clear();
            return "";
        }
        if (v.kind != Value::Kind::List) return expectError("a list [...]", v);
        out.clear();
        out.resize(v.items.size());  // the size is fixed before deferred references point into it
        for (size_t i = 0; i < v.items.size(); ++i) {
            std::string err = FieldCodec<T>::decode(v.items[i], out[i], loader);
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        return "";
    }
};

// Enums are written by name; give them a table:
//   template <> struct EnumNames<Mode> { static constexpr std::pair<const char*, Mode> values[] = {...}; };
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
    static std::string decode(const Value& v, E& out, FieldLoader&) {
        if (v.kind == Value::Kind::Ident || v.kind == Value::Kind::String) {
            for (const auto& [name, value] : EnumNames<E>::values)
                if (v.text == name) {
                    out = value;
                    return "";
                }
            std::string names;
            for (const auto& [name, value] : EnumNames<E>::values) names += std::string(names.empty() ? "" : ", ") + name;
            return "unknown name '" + v.text + "' (one of: " + names + ")";
        }
        if (v.kind == Value::Kind::Number) {
            out = static_cast<E>(static_cast<int>(v.number));
            return "";
        }
        return expectError("a name", v);
    }
};

// Assets are written as content paths: "materials/gold.mat", "templates/coin.tpl".
std::string decodeTemplate(const Value& v, TemplateRef& out, FieldLoader& loader);

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static std::string decode(const Value& v, std::shared_ptr<T>& out, FieldLoader& loader) {
        if (v.kind == Value::Kind::None) {
            out = nullptr;
            return "";
        }
        if constexpr (std::is_same_v<T, const TemplateAsset>) {
            return decodeTemplate(v, out, loader);
        } else {
            if (v.kind != Value::Kind::String) return expectError("an asset path (string)", v);
            std::string error;
            out = loader.assets().template load<std::remove_const_t<T>>(v.text, error);
            return out ? "" : error;
        }
    }
};

// ---- remapping references of copied objects ----

// Structs with a bind function remap their fields; other plain values have no references.
template <class T>
void remapValue(T& value, const RefRemap& m);
inline void remapValue(Handle<GameObject>& h, const RefRemap& m) {
    if (GameObject* o = h.get()) h = m.map(o);
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
void remapValue(Handle<T>& h, const RefRemap& m) {
    if (T* c = h.get()) h = static_cast<T*>(m.mapComponent(c));
}
template <class T>
void remapValue(std::vector<T>& list, const RefRemap& m) {
    for (auto& item : list) remapValue(item, m);
}

// ---- operations ----

enum class ArgKind { None, Int, Float, String, Bool, Object };
using OpArg = std::variant<std::monostate, int, float, std::string, bool, Handle<GameObject>>;
const char* argKindName(ArgKind kind);

// The text of a field's type and value as a scene file writes them (field_text.h).
template <class T>
std::string fieldTypeName();
template <class T>
std::string fieldValueText(const T& value);

struct FieldInfo {
    std::string name;
    std::string type;  // as a scene file writes it: "float", "list of object (@Path)"
    std::string unit;  // "seconds", "degrees per second", "0 to 1"; empty where there is none
    std::string doc;   // one line: what the field holds or does
    std::function<std::string(Component&, const Value&, FieldLoader&)> load;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const RefRemap&)> remap;
    std::function<std::string(const Component&)> show;  // the value in scene syntax
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::string doc;
    std::function<void(Component&, const OpArg&)> call;
};

struct SequenceInfo {
    std::string name;
    std::string doc;
    std::function<Sequence(Component&)> make;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<SequenceInfo> sequences;
    // Used to tell whether a component is of this class or a subclass of it.
    std::function<bool(const Component&)> isInstance;
    // The class (or a base between it and Component) has its own trigger or collision hooks;
    // the physics keeps contacts only for objects with a component that can hear them.
    bool hearsContacts = false;
    // Registered under a name scene files use (false for classes made only in C++ code).
    bool named = true;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const SequenceInfo* sequence(std::string_view n) const;
};

template <class T>
class ClassBinder {
    template <class>
    friend class ClassBinder;

public:
    explicit ClassBinder(ClassInfo& info) : info_(info) {}

    template <class C, class F>
    ClassBinder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.load = [member](Component& c, const Value& v, FieldLoader& loader) {
            return FieldCodec<F>::decode(v, static_cast<T&>(c).*member, loader);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const RefRemap& m) { remapValue(static_cast<T&>(c).*member, m); };
        f.show = [member](const Component& c) { return fieldValueText(static_cast<const T&>(c).*member); };
        f.type = fieldTypeName<F>();
        last_ = replaceOrAdd(info_.fields, std::move(f));
        lastList_ = &info_.fields;
        return *this;
    }

    // Describe the field, operation or sequence bound just before:
    //   b.field("Speed", &Spawner::Speed).unit("impulse/s").doc("push along the direction flag")
    ClassBinder& unit(const char* text) {
        if (auto* f = lastOf(info_.fields)) f->unit = text;
        return *this;
    }
    ClassBinder& doc(const char* text) {
        if (auto* f = lastOf(info_.fields)) f->doc = text;
        else if (auto* o = lastOf(info_.ops)) o->doc = text;
        else if (auto* q = lastOf(info_.sequences)) q->doc = text;
        return *this;
    }

    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)()) {
        return addOp(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(int)) {
        return addOp(name, ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(float)) {
        return addOp(name, ArgKind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(bool)) {
        return addOp(name, ArgKind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    ClassBinder& op(const char* name, void (C::*fn)(GameObject*)) {
        return addOp(name, ArgKind::Object,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<Handle<GameObject>>(a).get()); });
    }
    // Takes in the base class's fields, operations and sequences (a subclass's table holds its
    // base's too); call it first so the subclass's own entries replace same-named ones.
    template <class Base>
    ClassBinder& inherit() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>);
        ClassBinder<Base> base(info_);
        Base::bind(base);
        return *this;
    }

    template <class C>
    ClassBinder& sequence(const char* name, Sequence (C::*fn)()) {
        SequenceInfo s;
        s.name = name;
        s.make = [fn](Component& c) { return (static_cast<T&>(c).*fn)(); };
        last_ = replaceOrAdd(info_.sequences, std::move(s));
        lastList_ = &info_.sequences;
        return *this;
    }

private:
    // Adds the entry (or replaces a same-named one, so a subclass may rebind a base's name) and
    // returns its name for unit() and doc().
    template <class Info>
    static std::string replaceOrAdd(std::vector<Info>& list, Info item) {
        std::string name = item.name;
        for (auto& existing : list)
            if (existing.name == item.name) {
                existing = std::move(item);
                return name;
            }
        list.push_back(std::move(item));
        return name;
    }
    template <class Info>
    Info* lastOf(std::vector<Info>& list) {
        for (auto& entry : list)
            if (entry.name == last_ && lastList_ == static_cast<const void*>(&list)) return &entry;
        return nullptr;
    }
    ClassBinder& addOp(const char* name, ArgKind kind, std::function<void(Component&, const OpArg&)> fn) {
        OpInfo o;
        o.name = name;
        o.arg = kind;
        o.call = std::move(fn);
        last_ = replaceOrAdd(info_.ops, std::move(o));
        lastList_ = &info_.ops;
        return *this;
    }
    ClassInfo& info_;
    std::string last_;                // name of the entry bound last
    const void* lastList_ = nullptr;  // which of the info's lists holds it
};

// Plain data structs used as field values ("{ a = 1  b = 2 }"), with their own bind function:
//   static void bind(StructBinder<GearProperties>& b) { b.field("speed", &GearProperties::speed); }
template <class S>
class StructBinder {
public:
    struct Field {
        std::string name;
        std::function<std::string(S&, const Value&, FieldLoader&)> load;
        std::function<void(S&, const RefRemap&)> remap;
        std::function<std::string(const S&)> show;
        std::string unit;
        std::string doc;
    };
    template <class F>
    StructBinder& field(const char* name, F S::*member) {
        fields.push_back({name,
                          [member](S& s, const Value& v, FieldLoader& l) { return FieldCodec<F>::decode(v, s.*member, l); },
                          [member](S& s, const RefRemap& m) { remapValue(s.*member, m); },
                          [member](const S& s) { return fieldValueText(s.*member); },
                          {},
                          {}});
        return *this;
    }
    StructBinder& unit(const char* text) {
        if (!fields.empty()) fields.back().unit = text;
        return *this;
    }
    StructBinder& doc(const char* text) {
        if (!fields.empty()) fields.back().doc = text;
        return *this;
    }
    std::vector<Field> fields;
};

template <class S, class = void>
struct HasStructBind : std::false_type {};
template <class S>
struct HasStructBind<S, std::void_t<decltype(S::bind(std::declval<StructBinder<S>&>()))>> : std::true_type {};

template <class S>
const StructBinder<S>& structFields() {
    static const StructBinder<S> binder = [] {
        StructBinder<S> b;
        S::bind(b);
        return b;
    }();
    return binder;
}

template <class S>
struct FieldCodec<S, std::enable_if_t<HasStructBind<S>::value && !std::is_base_of_v<Component, S>>> {
    static std::string decode(const Value& v, S& out, FieldLoader& loader) {
        if (v.kind != Value::Kind::Struct) return expectError("a struct { ... }", v);
        const auto& fields = structFields<S>().fields;
        for (const FieldAssign& fa : v.fields) {
            const typename StructBinder<S>::Field* found = nullptr;
            for (const auto& f : fields)
                if (f.name == fa.name) found = &f;
            if (!found) return "unknown field '" + fa.name + "'";
            std::string err = found->load(out, fa.value, loader);
            if (!err.empty()) return fa.name + ": " + err;
        }
        return "";
    }
};

template <class T>
void remapValue(T& value, const RefRemap& m) {
    if constexpr (HasStructBind<T>::value && !std::is_base_of_v<Component, T>) {
        for (const auto& f : structFields<T>().fields) f.remap(value, m);
    } else {
        (void)value;
        (void)m;
    }
}

// ---- the registry ----

// A hook a class does not declare itself is named through Component, so the member pointer's
// class tells whether some class below Component overrides it.
template <class T>
constexpr bool declaresContactHooks() {
    return !std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)> ||
           !std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Collision&)> ||
           !std::is_same_v<decltype(&T::onCollisionExit), void (Component::*)(const Collision&)>;
}

class ClassRegistry {
public:
    // The one registry of component classes of the process.
    static ClassRegistry& global();
    static constexpr std::size_t kUsualFieldCount = 12;

    template <class T>
    ClassInfo& add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info->hearsContacts = declaresContactHooks<T>();
        // Room for a usual class's fields up front: growing moves every bound field (strings and
        // functions) again, a good share of start-up's registering of some hundred classes.
        info->fields.reserve(kUsualFieldCount);
        ClassBinder<T> binder(*info);
        if constexpr (requires(ClassBinder<T> & b) { T::bind(b); }) {
            T::bind(binder);
        } else {
            // A class that only inherits its base's bind would register with none of its own
            // fields, nor its base's, and every value a scene gives them would be lost.
            static_assert(
                !requires { &T::bind; },
                "this component class inherits a bind function but declares no bind of its own: "
                "add static void bind(ClassBinder<ThisClass>& b) { b.inherit<Base>(); ... }");
        }
        return insert(std::move(info));
    }
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo& of() {
        if (const ClassInfo* info = find(typeid(T))) return *info;
        ClassInfo& info = add<T>(typeid(T).name());  // classes made only in C++ (tests) need no name
        info.named = false;
        return info;
    }
    std::vector<const ClassInfo*> all() const;

private:
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

// An operation bound in a scene file: "@Target -> Class.Operation(argument)".
struct BoundCall {
    Handle<GameObject> target;
    std::string className;
    std::string operation;
    OpArg argument;
    // Runs the operation on the target's component of that class; logs an error when the target
    // is gone or has no such component.
    void call() const;
    // "Target -> Class.Operation" for messages.
    std::string describe() const;
};

template <>
struct FieldCodec<BoundCall> {
    static std::string decode(const Value& v, BoundCall& out, FieldLoader& loader);
};
void remapValue(BoundCall& call, const RefRemap& m);

// Runs an operation by name on a component; logs "<Class> has no operation '<name>'" when unknown
// or when it needs an argument that was not given. Returns whether it ran.
bool callOperation(Component& target, std::string_view operation, const OpArg& argument = {});

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(attach(std::make_unique<T>(), ClassRegistry::global().of<T>()));
}

}  // namespace engine

#include "platform/core/field_text.h"
