/*
 * Makes sprites from textures, decoded images or asset paths, and turns their pixel rect into
 * world size and texture coordinates. loadSpriteAsset chooses by extension between a JSON
 * description and a plain picture. Both ways go through fromTexture, whose defaults the JSON keys
 * then override. A failed load returns null and leaves the reason in the error string.
 */
#include "platform/render/sprite.h"

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/render/texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The size and name must be read before the texture pointer is moved away below.
    if (texture) s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->name = texture ? texture->name : "";
    s->texture = std::move(texture);
    s->pivot = pivot;
    // Zero, negative and NaN values all fail the comparison and become 100, which keeps
    // worldSize() from dividing by them.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromImage(const Image& image, Vec2 pivot, float pixelsPerUnit) {
    return fromTexture(Texture::fromImage(image), pivot, pixelsPerUnit);
}

Vec2 Sprite::worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

Vec4 Sprite::uv() const {
    // Without a usable size the whole 0..1 range is returned, which also avoids a division by
    // zero.
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // For a 128 pixel wide texture, a rect with x 32 and width 64 gives u from 0.25 to 0.75.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

namespace {

// Wants exactly n numbers; on failure the first entries of out may already be overwritten.
bool numbers(const nlohmann::json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

std::shared_ptr<Sprite> parseSpriteFile(const std::string& text, const std::string& path, Assets& assets, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        error = "sprite '" + path + "': " + why;
        return nullptr;
    };
    // The false turns exceptions off, so malformed text comes back as a discarded value tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    // Unknown keys are an error, so a misspelt one is reported instead of silently leaving a
    // default.
    for (const auto& [key, value] : doc.items())
        if (key != "texture" && key != "rect" && key != "pivot" && key != "pixelsPerUnit" && key != "border")
            return fail("unknown key '" + key + "' (texture, rect, pivot, pixelsPerUnit, border)");
    if (!doc.contains("texture") || !doc["texture"].is_string()) return fail("\"texture\" (a content path) is required");
    std::string why;
    auto texture = assets.load<Texture>(doc["texture"].get<std::string>(), why);
    if (!texture) return fail(why);
    auto s = Sprite::fromTexture(texture);
    s->name = path;
    float f[4];
    if (doc.contains("rect")) {
        if (!numbers(doc["rect"], 4, f)) return fail("\"rect\" must be [x, y, width, height]");
        // The rect may touch the picture's edge but not cross it: in a 128 pixel wide picture, x
        // 64 with width 64 passes and x 65 fails.
        if (f[0] < 0 || f[1] < 0 || f[2] <= 0 || f[3] <= 0 || f[0] + f[2] > static_cast<float>(texture->width()) ||
            f[1] + f[3] > static_cast<float>(texture->height()))
            return fail("\"rect\" lies outside the " + std::to_string(texture->width()) + "x" +
                        std::to_string(texture->height()) + " picture");
        s->rect = {f[0], f[1], f[2], f[3]};
    }
    if (doc.contains("pivot")) {
        if (!numbers(doc["pivot"], 2, f)) return fail("\"pivot\" must be [x, y]");
        s->pivot = {f[0], f[1]};
    }
    if (doc.contains("pixelsPerUnit")) {
        // The type test comes first because get<float>() throws on a value such as a string.
        if (!doc["pixelsPerUnit"].is_number() || doc["pixelsPerUnit"].get<float>() <= 0)
            return fail("\"pixelsPerUnit\" must be a number above 0");
        s->pixelsPerUnit = doc["pixelsPerUnit"].get<float>();
    }
    if (doc.contains("border")) {
        if (!numbers(doc["border"], 4, f) || f[0] < 0 || f[1] < 0 || f[2] < 0 || f[3] < 0)
            return fail("\"border\" must be [left, bottom, right, top], none below 0");
        s->border = {f[0], f[1], f[2], f[3]};
    }
    return s;
}

}  // namespace

std::shared_ptr<Sprite> loadSpriteAsset(const std::string& path, Assets& assets, std::string& error) {
    // The length test keeps the subtraction from wrapping below zero; a path that is just
    // ".sprite" is loaded as a picture.
    if (path.size() > 7 && path.substr(path.size() - 7) == ".sprite") {
        std::string text;
        if (!readContentFile(assets, path, text, error)) return nullptr;
        return parseSpriteFile(text, path, assets, error);
    }
    auto texture = assets.load<Texture>(path, error);
    if (!texture) return nullptr;
    auto s = Sprite::fromTexture(texture);
    s->name = path;
    return s;
}

}  // namespace engine
