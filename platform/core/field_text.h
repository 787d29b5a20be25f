/*
 * Turns a field's C++ type into a short description and its value into readable text, choosing the
 * wording at compile time. The two public templates walk similar chains of `if constexpr` in which
 * the first matching branch wins, so a FieldText specialization overrides the built-in wording.
 * Lists recurse through the same templates for their elements. The traits in field_text_detail
 * answer what std::is_same_v cannot, such as whether a type is some vector or some handle.
 */
#pragma once
// How a bound field's type and value read in a scene file, for the class reference that
// `validate_content --describe` prints: `fieldTypeName<T>()` ("float", "list of object (@Path)")
// and `fieldValueText(value)` ("2.5", "(0, 1, 0)", "#ff8000ff", "none"). Included at the end of
// reflection.h, which declares both; a type of another library may give its own text with
//   template <> struct FieldText<MyType> { static std::string type(); static std::string show(const MyType&); };

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
struct FieldText;  // optional per type

namespace field_text_detail {

// True when `FieldText<T>::type()` compiles. The primary FieldText has no body, so for an
// unspecialized T the substitution fails quietly and this default is used. Just type() is probed,
// yet show() is called on the strength of it, so a specialization must supply both and be visible
// before the first use for its type.
template <class T, class = void>
struct HasFieldText : std::false_type {};
template <class T>
struct HasFieldText<T, std::void_t<decltype(FieldText<T>::type())>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Shortest text that reads back as the same float.
inline std::string number(double v) {
    // Seventeen digits with sign, point and a three-digit exponent take 24 characters, so 32
    // leaves room for the terminator.
    char buf[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        // Comparing as float ends the search early: 0.1f arrives as 0.10000000149..., and one
        // digit, "0.1", already gives the same float. For 2.5 one digit is not enough, two are.
        // NaN equals nothing, so it runs through the loop and keeps its last text.
        if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(v)) break;
    }
    return buf;
}

inline std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The escape goes out first; the character itself follows through the else below. A
        // newline becomes two characters, which keeps the value on one line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

inline std::string colour(const Color& c) {
    auto byte = [](float v) {
        // Rounds to nearest: 0.5 gives 128, hex 80. Components outside 0 to 1 are clamped
        // afterwards, so 2.0 reads as ff and the two-digit fields cannot overflow.
        int b = static_cast<int>(v * 255.0f + 0.5f);
        return b < 0 ? 0 : (b > 255 ? 255 : b);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace field_text_detail

template <class T>
std::string fieldTypeName() {
    using namespace field_text_detail;
    // Order matters here: FieldText comes before everything, and the Handle<GameObject> test must
    // precede IsHandle, which would match it too and call it a component.
    if constexpr (HasFieldText<T>::value) return FieldText<T>::type();
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_floating_point_v<T>) return "float";
    else if constexpr (std::is_same_v<T, std::string>) return "text";
    else if constexpr (std::is_same_v<T, Vec2>) return "(x, y)";
    else if constexpr (std::is_same_v<T, Vec3>) return "(x, y, z)";
    else if constexpr (std::is_same_v<T, Vec4>) return "(x, y, z, w)";
    else if constexpr (std::is_same_v<T, Color>) return "colour";
    else if constexpr (std::is_same_v<T, Quat>) return "rotation (Euler degrees)";
    else if constexpr (std::is_same_v<T, Handle<GameObject>>) return "object (@Path)";
    else if constexpr (IsHandle<T>::value) return "component (@Path)";
    else if constexpr (std::is_same_v<T, TemplateRef>) return "template path";
    else if constexpr (IsSharedPtr<T>::value) return "asset path";
    else if constexpr (std::is_same_v<T, BoundCall>) return "call (@Target -> Class.Operation(argument))";
    else if constexpr (IsVector<T>::value) return "list of " + fieldTypeName<typename T::value_type>();
    else if constexpr (std::is_enum_v<T> && HasEnumNames<T>::value) {
        std::string names;
        for (const auto& entry : EnumNames<T>::values) names += std::string(names.empty() ? "" : " | ") + entry.first;
        return "one of " + names;
    } else if constexpr (HasStructBind<T>::value && !std::is_base_of_v<Component, T>) {
        std::string names;
        // The empty check on the text so far puts the separator between names and not before the
        // first.
        for (const auto& f : structFields<T>().fields) names += (names.empty() ? "" : ", ") + f.name;
        return "struct { " + names + " }";
    } else {
        // Types without a branch still compile; an enum without EnumNames ends here as well.
        return "value";
    }
}

template <class T>
std::string fieldValueText(const T& value) {
    using namespace field_text_detail;
    // Keep these branches in step with fieldTypeName. Handles and shared pointers show just
    // whether they are set, and a handle whose target was destroyed reads as "none".
    if constexpr (HasFieldText<T>::value) return FieldText<T>::show(value);
    else if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, int>) return std::to_string(value);
    else if constexpr (std::is_floating_point_v<T>) return number(value);
    else if constexpr (std::is_same_v<T, std::string>) return quoted(value);
    else if constexpr (std::is_same_v<T, Vec2>) return "(" + number(value.x) + ", " + number(value.y) + ")";
    else if constexpr (std::is_same_v<T, Vec3>)
        return "(" + number(value.x) + ", " + number(value.y) + ", " + number(value.z) + ")";
    else if constexpr (std::is_same_v<T, Vec4>)
        return "(" + number(value.x) + ", " + number(value.y) + ", " + number(value.z) + ", " + number(value.w) + ")";
    else if constexpr (std::is_same_v<T, Color>) return colour(value);
    else if constexpr (std::is_same_v<T, Quat>) return fieldValueText(value.eulerAngles());
    else if constexpr (IsHandle<T>::value || IsSharedPtr<T>::value) return value ? "(set)" : "none";
    else if constexpr (std::is_same_v<T, BoundCall>) return "none";
    else if constexpr (IsVector<T>::value) {
        // A vector of 1 and 2.5 gives "[1, 2.5]"; an empty one gives "[]".
        std::string items;
        for (const auto& item : value) items += (items.empty() ? "" : ", ") + fieldValueText(item);
        return "[" + items + "]";
    } else if constexpr (std::is_enum_v<T> && HasEnumNames<T>::value) {
        // When two names share a value, the first in the table is shown; a value with no name
        // falls through to its number.
        for (const auto& entry : EnumNames<T>::values)
            if (entry.second == value) return entry.first;
        return std::to_string(static_cast<int>(value));
    } else if constexpr (HasStructBind<T>::value && !std::is_base_of_v<Component, T>) {
        std::string items;
        for (const auto& f : structFields<T>().fields) items += (items.empty() ? "" : "  ") + f.name + " = " + f.show(value);
        return "{ " + items + " }";
    } else {
        return "";
    }
}

}  // namespace engine
