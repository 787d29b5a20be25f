/*
 * Stores a material's properties by name in three small lists and builds materials from JSON text.
 * The setters go through putProp() and raise version_, which is how batchKey() knows that its
 * cached hash is stale. Loading reads the file's text, checks it section by section and feeds the
 * values through those same setters. The first problem found ends the parse with a null result and
 * a message, so a half-filled material is never returned.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/render_ids.h"
#include "platform/render/texture.h"

namespace engine {

namespace {

// Names are matched exactly, case included. The error text in parseMaterial() spells out the same
// list, so a new shader has to be added there too.
constexpr const char* kShaders[] = {"standard", "unlit", "gradient", "sky", "sprite"};

// The pointer leads into the vector and goes stale once a new property is added; null means the
// name was never set.
template <class V>
const V* findProp(const std::vector<Material::Property<V>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.name == name) return &p.value;
    return nullptr;
}

// Replacing in place keeps each name in a list at most once and keeps the order of first setting,
// which is the order batchKey() hashes in.
template <class V>
void putProp(std::vector<Material::Property<V>>& list, std::string_view name, V value) {
    for (auto& p : list)
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    list.push_back({std::string(name), std::move(value)});
}

// Depends on order: mixing a then b differs from b then a. The added constant makes even a 0 mixed
// into a hash of 0 change it, which matters for the opaque flag and null textures.
void mix(std::uint64_t& h, std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
// Hashes the exact bits, so 0.0 and -0.0 count as different; memcpy is the well-defined way to
// read them.
void mixFloat(std::uint64_t& h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    mix(h, bits);
}

}  // namespace

Material::Material(std::string shader) : shader_(std::move(shader)), id_(nextRenderId()) {
    if (!isKnownShader(shader_)) {
        logError("material: unknown shader '", shader_, "', using \"standard\"");
        shader_ = "standard";
    }
}

// The version and the cached key are left at their defaults, so the copy works out its own key on
// first use. Texture pointers are shared, not cloned.
Material::Material(const Material& o)
    : name(o.name),
      shader_(o.shader_),
      colors_(o.colors_),
      floats_(o.floats_),
      textures_(o.textures_),
      transparent_(o.transparent_),
      id_(nextRenderId()) {}

// The target keeps its id, so the raised version is what shows that its content changed. Assigning
// to itself changes nothing and leaves the version alone.
Material& Material::operator=(const Material& o) {
    if (this == &o) return *this;
    name = o.name;
    shader_ = o.shader_;
    colors_ = o.colors_;
    floats_ = o.floats_;
    textures_ = o.textures_;
    transparent_ = o.transparent_;
    ++version_;
    return *this;
}

bool Material::isKnownShader(std::string_view shader) {
    return std::any_of(std::begin(kShaders), std::end(kShaders), [&](const char* s) { return shader == s; });
}

void Material::setShader(const std::string& shader) {
    if (!isKnownShader(shader)) {
        logError("material '", name, "': unknown shader '", shader, "'");
        return;
    }
    shader_ = shader;
    ++version_;
}

bool Material::hasProperty(std::string_view n) const {
    return findProp(colors_, n) || findProp(floats_, n) || findProp(textures_, n);
}

Color Material::getColor(std::string_view n) const {
    const Color* c = findProp(colors_, n);
    return c ? *c : Color::white();
}
void Material::setColor(std::string_view n, const Color& c) {
    putProp(colors_, n, c);
    ++version_;
}
// A stored 0 and a missing float look the same here; hasProperty() tells them apart.
float Material::getFloat(std::string_view n) const {
    const float* f = findProp(floats_, n);
    return f ? *f : 0.0f;
}
void Material::setFloat(std::string_view n, float v) {
    putProp(floats_, n, v);
    ++version_;
}
std::shared_ptr<Texture> Material::getTexture(std::string_view n) const {
    const auto* t = findProp(textures_, n);
    return t ? *t : nullptr;
}
// A null texture is stored like any other value: hasProperty() then says true while getTexture()
// returns null.
void Material::setTexture(std::string_view n, std::shared_ptr<Texture> texture) {
    putProp(textures_, n, std::move(texture));
    ++version_;
}

// setTransparent(false) cannot make a sprite or a see-through _Color opaque. The limit forgives
// rounding: alpha 0.9995 is still opaque, 0.99 is blended.
bool Material::transparent() const { return transparent_ || shader_ == "sprite" || color().a < 0.999f; }
void Material::setTransparent(bool t) {
    transparent_ = t;
    ++version_;
}

std::uint64_t Material::batchKey() const {
    // keyVersion_ starts at ~0u while version_ starts at 0, so the first call does not take the
    // empty cache for a valid one.
    if (keyVersion_ == version_) return key_;
    std::uint64_t h = std::hash<std::string>{}(shader_);
    // _Color is left out below, yet its alpha decides blending, so that outcome is mixed in here.
    // Red and blue can share a key; alpha 1 and alpha 0.5 cannot.
    mix(h, transparent() ? 1 : 0);
    for (const auto& c : colors_) {
        if (c.name == "_Color") continue;
        mix(h, std::hash<std::string>{}(c.name));
        for (float f : {c.value.r, c.value.g, c.value.b, c.value.a}) mixFloat(h, f);
    }
    for (const auto& f : floats_) {
        mix(h, std::hash<std::string>{}(f.name));
        mixFloat(h, f.value);
    }
    for (const auto& t : textures_) {
        mix(h, std::hash<std::string>{}(t.name));
        // The texture counts by identity: two textures with equal pixels but different ids give
        // different keys.
        mix(h, t.value ? t.value->id() : 0);
    }
    key_ = h;
    keyVersion_ = version_;
    return h;
}

// ---- files ----

namespace {

// Three numbers leave alpha at 1, so [1, 0, 0] reads as (1, 0, 0, 1). On failure `out` is left as
// it was; values outside 0 to 1 pass unchanged.
bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& path, Assets& assets, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
        error = "material '" + path + "': " + why;
        return nullptr;
    };
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected a JSON object { ... }");
    // Refusing unknown keys turns a slip such as "color" for "colors" into an error instead of a
    // setting silently ignored.
    for (const auto& [key, value] : doc.items())
        if (key != "shader" && key != "colors" && key != "floats" && key != "textures" && key != "transparent" && key != "finish")
            return fail("unknown key '" + key + "' (shader, colors, floats, textures, transparent, finish)");

    std::string shader = "standard";
    if (doc.contains("shader")) {
        if (!doc["shader"].is_string()) return fail("\"shader\" must be a string");
        shader = doc["shader"].get<std::string>();
        // Checked before construction, because the constructor would only log the name and fall
        // back to "standard".
        if (!Material::isKnownShader(shader))
            return fail("unknown shader '" + shader + "' (standard, unlit, gradient, sky, sprite)");
    }
    auto m = std::make_shared<Material>(shader);
    m->name = path;
    auto section = [&](const char* key) -> const nlohmann::json* {
        if (!doc.contains(key)) return nullptr;
        return &doc[key];
    };
    if (const auto* colors = section("colors")) {
        if (!colors->is_object()) return fail("\"colors\" must be an object of name: [r, g, b, a]");
        for (const auto& [name, value] : colors->items()) {
            Color c;
            if (!readColor(value, c)) return fail("colour '" + name + "' must be [r, g, b] or [r, g, b, a] numbers");
            m->setColor(name, c);
        }
    }
    if (doc.contains("finish")) {
        // A finish is shorthand for the surface floats; "floats" written beside it win.
        const auto& f = doc["finish"];
        if (!f.is_string() || (f != "matte" && f != "satin" && f != "gloss"))
            return fail("\"finish\" must be \"matte\", \"satin\" or \"gloss\"");
        const std::string finish = f.get<std::string>();
        m->setFloat("_Roughness", finish == "matte" ? 1.0f : finish == "satin" ? 0.6f : 0.1f);
        m->setFloat("_Specular", finish == "matte" ? 0.0f : finish == "satin" ? 1.0f : 1.6f);
    }
    // Has to run after the finish, since setFloat() overwrites: "gloss" with a "_Roughness" of 0.3
    // ends at roughness 0.3 and keeps specular 1.6.
    if (const auto* floats = section("floats")) {
        if (!floats->is_object()) return fail("\"floats\" must be an object of name: number");
        for (const auto& [name, value] : floats->items()) {
            if (!value.is_number()) return fail("float '" + name + "' must be a number");
            m->setFloat(name, value.get<float>());
        }
    }
    if (const auto* textures = section("textures")) {
        if (!textures->is_object()) return fail("\"textures\" must be an object of name: \"content path\"");
        for (const auto& [name, value] : textures->items()) {
            if (!value.is_string()) return fail("texture '" + name + "' must be a content path string");
            std::string why;
            // One texture that fails to load fails the whole material, with the loader's reason
            // appended.
            auto tex = assets.load<Texture>(value.get<std::string>(), why);
            if (!tex) return fail("texture '" + name + "': " + why);
            m->setTexture(name, tex);
        }
    }
    if (doc.contains("transparent")) {
        if (!doc["transparent"].is_boolean()) return fail("\"transparent\" must be true or false");
        m->setTransparent(doc["transparent"].get<bool>());
    }
    return m;
}

std::shared_ptr<Material> loadMaterialAsset(const std::string& path, Assets& assets, std::string& error) {
    std::string text;
    if (!readContentFile(assets, path, text, error)) return nullptr;
    return parseMaterial(text, path, assets, error);
}

}  // namespace engine
