/*
 * Turns the bytes of an encoded picture into RGBA pixels, refusing oversized ones before any
 * pixels are decoded. decodePicture first has HeaderSize read the declared size straight from the
 * bytes, then asks stb_image for the size, and puts both answers through fits. Only after that
 * does stb_image decode, and the pixels are copied into the caller's Image. Each refusal returns
 * false with a reason in the error string.
 */
#include "platform/services/picture.h"

#include <stb_image.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace engine {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

struct Size {
    long long width;
    long long height;
};

// Reads the size a picture's header declares, for PNG, GIF, BMP and JPEG. stb_image refuses
// some huge pictures itself, but only as "unknown image type"; reading the header here lets
// the size check run first and say what is wrong. Nullopt when the header is not recognised.
class HeaderSize {
public:
    explicit HeaderSize(const std::string& bytes) : b_(bytes) {}

    std::optional<Size> read() const {
        // Width and height are big-endian at bytes 16 and 20, so 24 bytes must be present. Bytes
        // 00 00 08 00 at 16 give a width of 2048.
        if (starts("\x89PNG\r\n\x1a\n") && has(24) && b_.compare(12, 4, "IHDR") == 0) return Size{be32(16), be32(20)};
        if ((starts("GIF87a") || starts("GIF89a")) && has(10)) return Size{le16(6), le16(8)};
        if (starts("BM") && has(26)) {
            if (le32(14) == 12) return Size{le16(18), le16(20)};  // the old OS/2 header
            // A BMP height may be negative, which marks rows stored top first, so only the
            // magnitude counts. Taking it in 64 bits keeps even -2147483648 representable.
            return Size{std::llabs(signedLe32(18)), std::llabs(signedLe32(22))};
        }
        if (starts("\xFF\xD8")) return jpeg();
        return std::nullopt;
    }

private:
    // Walks the segments after the two-byte start marker until a frame header gives the size.
    // Nullopt leaves the size check to stb_image's own reading.
    std::optional<Size> jpeg() const {
        std::size_t at = 2;
        while (has(at + 4)) {
            if (byte(at) != 0xFF) return std::nullopt;
            unsigned marker = byte(at + 1);
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
                at += 2;
                continue;
            }
            if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data or end, no frame seen
            // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic coding conditioning).
            bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (!has(at + 9)) return std::nullopt;
                // Marker, length and precision take five bytes, then height comes before width.
                return Size{be16(at + 7), be16(at + 5)};
            }
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 puts the next marker at 20.
            at += 2 + static_cast<std::size_t>(be16(at + 2));
        }
        return std::nullopt;
    }

    bool starts(const char* prefix) const { return b_.compare(0, std::char_traits<char>::length(prefix), prefix) == 0; }
    bool has(std::size_t count) const { return b_.size() >= count; }
    unsigned byte(std::size_t at) const { return static_cast<unsigned char>(b_[at]); }
    long long be16(std::size_t at) const { return (byte(at) << 8) | byte(at + 1); }
    long long be32(std::size_t at) const { return (be16(at) << 16) | be16(at + 2); }
    long long le16(std::size_t at) const { return byte(at) | (byte(at + 1) << 8); }
    long long le32(std::size_t at) const { return le16(at) | (le16(at + 2) << 16); }
    long long signedLe32(std::size_t at) const { return static_cast<int32_t>(static_cast<uint32_t>(le32(at))); }

    // Held by reference, so the string must outlive this object.
    const std::string& b_;
};

bool fits(long long width, long long height, int maxDimension, std::string& error) {
    if (width > 0 && height > 0 && width <= maxDimension && height <= maxDimension) return true;
    error = "picture is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
            std::to_string(maxDimension) + " on a side";
    if (width <= 0 || height <= 0) error = "picture declares no pixels";
    return false;
}

}  // namespace

bool decodePicture(const std::string& bytes, Image& out, std::string& error, int maxDimension) {
    if (bytes.empty()) {
        error = "empty picture data";
        return false;
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "picture data too large";
        return false;
    }
    if (auto declared = HeaderSize(bytes).read(); declared && !fits(declared->width, declared->height, maxDimension, error))
        return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not a PNG, JPEG, GIF or BMP picture (") + stbi_failure_reason() + ")";
        return false;
    }
    // Repeated because HeaderSize may have recognised nothing, and the size stb_image reports is
    // the one it decodes.
    if (!fits(width, height, maxDimension, error)) return false;
    // The final 4 forces RGBA output whatever the source has; channels still receives the source's
    // own count, so the size below multiplies by 4 instead.
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!pixels) {
        error = std::string("damaged picture (") + stbi_failure_reason() + ")";
        return false;
    }
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels.get(), pixels.get() + size);
    return true;
}

}  // namespace engine
