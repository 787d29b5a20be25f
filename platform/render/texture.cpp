/*
 * Holds RGBA pictures in memory, bottom row first, and loads them from content files. Pixels
 * arrive ready, flipped from a decoded image, or as a function that unpackNow() runs on the first
 * read. Changes raise a version number, and a short record of changed row bands lets the holder of
 * an older copy ask which rows to refresh. Loading tries the prepared form of a file, then decodes
 * the source.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/prepared_assets.h"
#include "platform/render/render_ids.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)), id_(nextRenderId()) {
    // A short buffer is padded with zeros and a long one cut, so the pixel indexing stays in
    // range. Negative sizes have already become 0.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture::Texture(int width, int height, Unpack unpack)
    : width_(std::max(0, width)), height_(std::max(0, height)), unpack_(std::move(unpack)), id_(nextRenderId()) {}

void Texture::unpackNow() const {
    Unpack unpack = std::move(unpack_);
    // pixels() tests this member, and a moved-from std::function may still be non-empty, so it is
    // cleared explicitly. The version stays put: these are the first bytes of the same picture.
    unpack_ = nullptr;
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (!unpack(rgba_.data(), rgba_.size())) {
        logError("texture '", name, "': its packed pixels are damaged; drawn clear");
        // A failed unpack may have written some rows already, so everything is cleared.
        std::fill(rgba_.begin(), rgba_.end(), std::uint8_t{0});
    }
}

std::shared_ptr<Texture> Texture::fromImage(const Image& image) {
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.rgba.size());
    // With height 3, rows 0, 1, 2 are copied from source rows 2, 1, 0.
    for (int y = 0; y < image.height; ++y) {
        auto src = image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row);
        std::copy(src, src + static_cast<std::ptrdiff_t>(row),
                  flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    return std::make_shared<Texture>(image.width, image.height, std::move(flipped));
}

std::shared_ptr<Texture> Texture::solid(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5, then 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    auto t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    t->mipmaps = false;
    return t;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::black();
    const std::uint8_t* p = &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Negative sizes are refused before the casts, which would wrap them to huge values.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        logError("texture '", name, "': ", rgba.size(), " bytes do not make a ", width, "x", height, " RGBA picture");
        return;
    }
    width_ = width;
    height_ = height;
    // A pending unpack would otherwise overwrite the new bytes at the next read.
    unpack_ = nullptr;
    rgba_ = std::move(rgba);
    markChanged();
}

void Texture::markRowsChanged(int firstRow, int rowCount) {
    const int first = std::clamp(firstRow, 0, height_), end = std::clamp(firstRow + rowCount, first, height_);
    ++version_;
    // Dropping the oldest band means copies older than it must be taken whole.
    if (rowChanges_.size() == kRowChangesKept) rowChanges_.erase(rowChanges_.begin());
    // A band clamped to nothing is recorded too, since a gap in the versions would break
    // rowsChangedSince().
    rowChanges_.push_back({version_, first, end});
}

bool Texture::rowsChangedSince(unsigned version, int& first, int& end) const {
    first = end = 0;
    if (version == version_) return true;
    // Every version after `version` must be a band still on record.
    if (version > version_ || rowChanges_.empty() || rowChanges_.front().version > version + 1) return false;
    bool any = false;
    for (const RowChange& c : rowChanges_) {
        if (c.version <= version || c.first >= c.end) continue;
        first = any ? std::min(first, c.first) : c.first;
        end = any ? std::max(end, c.end) : c.end;
        any = true;
    }
    return true;
}

bool readContentFile(const Assets& assets, const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(assets.resolve(path), std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return false;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, which is not checked, so it counts as read, with
    // `out` empty.
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

std::shared_ptr<Texture> loadTextureAsset(const std::string& path, Assets& assets, std::string& error) {
    if (const PreparedEntry* ready = assets.prepared(path, PreparedKind::Picture, kPreparedPictureFormat)) {
        std::string why;
        if (auto texture = decodePreparedPicture(ready->data, path, why)) return texture;
        // A bad prepared form is just a warning; `error` is left to the source path below.
        logWarning(why, "; reading the source");
    }
    std::string bytes;
    if (!readContentFile(assets, path, bytes, error)) return nullptr;
    Image image;
    std::string why;
    if (!decodePicture(bytes, image, why, 8192)) {
        error = "texture '" + path + "': " + why;
        return nullptr;
    }
    auto texture = Texture::fromImage(image);
    texture->name = path;
    return texture;
}

}  // namespace engine
