#pragma once
// Materials: a shader name plus colour, float and texture properties by name.
//
// Shaders: "standard" (lit: directional light + ambient), "unlit", "gradient" (the pipes:
// _ColorLow/_ColorHigh by world height between _HeightLow and _HeightHigh, _ColorX/_ColorY on
// surfaces facing sideways/up), "sky" (_Color1 at the bottom of the screen to _Color2 at the
// top) and "sprite" (unlit, blended). Every shader multiplies by _Color and _MainTex.
//
// Material files are JSON (".mat"):
//   { "shader": "standard", "colors": { "_Color": [1, 0, 0, 1] },
//     "textures": { "_MainTex": "textures/wood.png" }, "floats": { "_Glossiness": 0.2 },
//     "transparent": false, "finish": "gloss" }
// Lit surfaces: "_Roughness" 0 (mirror-smooth, tight highlight) to 1 (no highlight), or the older
// "_Glossiness" (1 - roughness); "_Specular" scales the highlight (0: none); "_CastShadows" 0
// keeps an object out of the shadow map. "finish" sets roughness and specular at once:
// "matte" (1, 0), "satin" (0.6, 1) or "gloss" (0.1, 1.6). A mesh's vertex colours multiply it all.
// A material asset is shared by every renderer that names it: changing it changes them all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Assets;
class Texture;

class Material {
public:
    explicit Material(std::string shader = "standard");
    // A copy gets its own id (and is a separate material from then on).
    Material(const Material& other);
    Material& operator=(const Material& other);

    static bool isKnownShader(std::string_view shader);

    const std::string& shader() const { return shader_; }
    // An unknown shader name is refused with an error logged; the material keeps its shader.
    void setShader(const std::string& shader);

    bool hasProperty(std::string_view name) const;
    // A colour that was never set reads as white, a float as 0, a texture as null.
    Color getColor(std::string_view name) const;
    void setColor(std::string_view name, const Color& c);
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);

    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }

    // Drawn blended, after the opaque objects: set in the file, the "sprite" shader, or a
    // _Color with alpha below 1.
    bool transparent() const;
    void setTransparent(bool t);

    std::string name;

    std::uint64_t id() const { return id_; }
    unsigned version() const { return version_; }
    // Equal for materials that can be drawn in one instanced call: the same shader, textures,
    // floats and colours, except _Color, which goes with each instance.
    std::uint64_t batchKey() const;

    template <class V>
    struct Property {
        std::string name;
        V value;
    };
    const std::vector<Property<Color>>& colors() const { return colors_; }
    const std::vector<Property<float>>& floats() const { return floats_; }
    const std::vector<Property<std::shared_ptr<Texture>>>& textures() const { return textures_; }

private:
    std::string shader_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<std::shared_ptr<Texture>>> textures_;
    bool transparent_ = false;
    std::uint64_t id_;
    unsigned version_ = 0;
    mutable unsigned keyVersion_ = ~0u;
    mutable std::uint64_t key_ = 0;
};

// Asset loader for material files; every error names the file and the property.
std::shared_ptr<Material> loadMaterialAsset(const std::string& path, Assets& assets, std::string& error);
// The same from JSON text (tests, generated materials).
std::shared_ptr<Material> parseMaterial(const std::string& json, const std::string& path, Assets& assets, std::string& error);

}  // namespace engine
