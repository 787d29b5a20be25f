#pragma once
// A picture for materials, sprites and text. The RGBA pixels stay in memory (headless runs need
// the size; the GL backend uploads them on first use and again after every change).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/services/picture.h"

namespace engine {

class Assets;

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // `rgba` holds width * height * 4 bytes, rows bottom first (so v = 0 is the lower edge).
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // Rows kept packed until something first reads them: a picture that is never drawn (every
    // picture of a headless run) costs no unpacking and no memory for its pixels. `unpack`
    // fills width * height * 4 bytes, rows bottom first; false when the packed bytes are
    // damaged, which leaves the picture clear and logs an error naming it.
    using Unpack = std::function<bool(std::uint8_t* out, std::size_t size)>;
    Texture(int width, int height, Unpack unpack);
    // A decoded picture (rows top first) turned the right way up.
    static std::shared_ptr<Texture> fromImage(const Image& image);
    static std::shared_ptr<Texture> solid(const Color& color);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const {
        if (unpack_) unpackNow();
        return rgba_;
    }
    Color pixel(int x, int y) const;  // (0, 0) is the lower left; black outside
    // Replaces the pixels; the size may change. Ignored (with an error logged) when the byte
    // count does not match.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // For in-place edits (the glyph atlas): change the bytes, then call markChanged(), or
    // markRowsChanged() when only a band of rows changed, so that a copy on the GPU takes just
    // those rows instead of the whole picture.
    std::vector<std::uint8_t>& editPixels() {
        if (unpack_) unpackNow();
        return rgba_;
    }
    void markChanged() {
        ++version_;
        rowChanges_.clear();
    }
    void markRowsChanged(int firstRow, int rowCount);
    // The rows that differ between `version` and now, as [first, end) (empty when none): false
    // when that is not known, and the whole picture must be taken again.
    bool rowsChangedSince(unsigned version, int& first, int& end) const;

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;
    // Arrived while the game runs (a downloaded picture): the GL backend uploads such textures
    // within a byte budget per frame, in bands of rows, instead of all in the frame they are
    // first drawn. Until its last band is up the texture is not drawn.
    bool streamed = false;
    std::string name;

    std::uint64_t id() const { return id_; }       // unique per texture object, never reused
    unsigned version() const { return version_; }  // grows with every change of the pixels

private:
    int width_;
    int height_;
    void unpackNow() const;

    // Filled from unpack_ on first read; both are caches of the same pixels, hence mutable.
    mutable std::vector<std::uint8_t> rgba_;
    mutable Unpack unpack_;
    std::uint64_t id_;
    unsigned version_ = 0;
    // The last few band changes, oldest first, each the version it made.
    struct RowChange {
        unsigned version;
        int first, end;
    };
    static constexpr std::size_t kRowChangesKept = 16;
    std::vector<RowChange> rowChanges_;
};

// Asset loader: PNG or JPEG files under the content folder (their prepared form when it is
// current).
std::shared_ptr<Texture> loadTextureAsset(const std::string& path, Assets& assets, std::string& error);

// Reads a whole content file; false with `error` when it cannot be read.
bool readContentFile(const Assets& assets, const std::string& path, std::string& out, std::string& error);

}  // namespace engine
