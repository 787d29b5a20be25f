#include "platform/services/network_picture.h"

#include <spng.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

// libjpeg's headers expect size_t and FILE to be declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace engine {
namespace {

// Caps what one crafted picture can cost the download worker.
constexpr std::size_t kMaxPngChunkBytes = 1024 * 1024;
constexpr std::size_t kMaxPngChunkCacheBytes = 4 * 1024 * 1024;
constexpr long kMaxJpegMemoryBytes = 64L * 1024 * 1024;
// Ordinary progressive JPEGs have about ten scans; thousands of tiny ones make the decoder
// redo the whole picture each time.
constexpr int kMaxJpegScans = 100;

bool isPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), b.begin());
}
bool isJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }

// Empty when a picture of this declared size may be decoded.
std::string sizeRefusal(long long width, long long height, const NetworkPictureLimits& limits) {
    std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "picture declares no pixels";
    if (width > limits.maxSide || height > limits.maxSide)
        return "picture is " + size + ", larger than " + std::to_string(limits.maxSide) + " on a side";
    if (width * height > limits.maxPixels)
        return "picture is " + size + ", more than " + std::to_string(limits.maxPixels) + " pixels";
    return {};
}

struct SpngFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

void decodePng(std::span<const std::uint8_t> bytes, const NetworkPictureLimits& limits, NetworkPicture& out) {
    std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(0));
    if (!ctx) {
        out.error = "out of memory";
        return;
    }
    auto failed = [&](int code, const char* what) {
        if (code == 0) return false;
        out.error = std::string("damaged PNG picture (") + what + ": " + spng_strerror(code) + ")";
        return true;
    };
    spng_set_chunk_limits(ctx.get(), kMaxPngChunkBytes, kMaxPngChunkCacheBytes);
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxSide), static_cast<std::uint32_t>(limits.maxSide));
    if (failed(spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()), "buffer")) return;
    spng_ihdr header{};
    int code = spng_get_ihdr(ctx.get(), &header);
    if (code == SPNG_EWIDTH || code == SPNG_EHEIGHT || code == SPNG_EUSER_WIDTH || code == SPNG_EUSER_HEIGHT) {
        // Refused for its size by the decoder itself; say how large it claims to be.
        if (bytes.size() >= 24) {
            auto be32 = [&](std::size_t at) {
                return (static_cast<long long>(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
            };
            out.error = sizeRefusal(be32(16), be32(20), limits);
        }
        if (out.error.empty()) failed(code, "header");
        return;
    }
    if (failed(code, "header")) return;
    out.sourceWidth = static_cast<int>(header.width);
    out.sourceHeight = static_cast<int>(header.height);
    out.error = sizeRefusal(header.width, header.height, limits);
    if (!out.error.empty()) return;
    std::size_t size = 0;
    if (failed(spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size), "size")) return;
    Image image;
    image.width = out.sourceWidth;
    image.height = out.sourceHeight;
    image.rgba.resize(size);
    if (failed(spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS), "pixels")) return;
    int width = 0, height = 0;
    fittedSize(image.width, image.height, limits, width, height);
    out.image = scaleDown(std::move(image), width, height);
}

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decode. Everything the jump crosses is C code of libjpeg; our own state lives in the job.
struct JpegJob {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf back{};
    char message[JMSG_LENGTH_MAX] = {};
    bool tooManyScans = false;
    Image image;
    std::vector<std::uint8_t> row;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    auto* job = reinterpret_cast<JpegJob*>(info->client_data);
    (*info->err->format_message)(info, job->message);
    std::longjmp(job->back, 1);
}
void jpegQuiet(j_common_ptr, int) {}  // warnings (e.g. extra bytes) are not worth refusing for

void jpegProgress(j_common_ptr info) {
    auto* job = reinterpret_cast<JpegJob*>(info->client_data);
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        job->tooManyScans = true;
        std::snprintf(job->message, sizeof job->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(job->back, 1);
    }
}

// Out of line, so that the refusal's string is made and freed in a frame of its own and not in
// runJpeg's (gcc warns that its inlined copy could be clobbered by the longjmp).
[[gnu::noinline]] void refuseOversized(NetworkPicture& out, const NetworkPictureLimits& limits) {
    out.error = sizeRefusal(out.sourceWidth, out.sourceHeight, limits);
}

// Returns false with job.message set. Kept apart so that nothing with a destructor lives in
// the frame that setjmp returns to twice.
bool runJpeg(JpegJob& job, std::span<const std::uint8_t> bytes, const NetworkPictureLimits& limits, NetworkPicture& out) {
    jpeg_decompress_struct& info = job.info;
    info.err = jpeg_std_error(&job.errors);
    job.errors.error_exit = jpegFailed;
    job.errors.emit_message = jpegQuiet;
    info.client_data = &job;
    if (setjmp(job.back)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegMemoryBytes;
    job.progress.progress_monitor = jpegProgress;
    info.progress = &job.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    out.sourceWidth = static_cast<int>(info.image_width);
    out.sourceHeight = static_cast<int>(info.image_height);
    refuseOversized(out, limits);
    if (!out.error.empty()) return true;
    // The decoder scales by 1/2, 1/4 or 1/8 almost for free; take the smallest that is still
    // at least the size shown, and average the rest.
    int width = 0, height = 0;
    fittedSize(out.sourceWidth, out.sourceHeight, limits, width, height);
    unsigned denominator = 1;
    while (denominator < 8 && static_cast<int>(info.image_width / (denominator * 2)) >= width &&
           static_cast<int>(info.image_height / (denominator * 2)) >= height)
        denominator *= 2;
    info.scale_num = 1;
    info.scale_denom = denominator;
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    job.image.width = static_cast<int>(info.output_width);
    job.image.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    job.image.rgba.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = job.image.rgba.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

void decodeJpeg(std::span<const std::uint8_t> bytes, const NetworkPictureLimits& limits, NetworkPicture& out) {
    auto job = std::make_unique<JpegJob>();
    bool finished = runJpeg(*job, bytes, limits, out);
    jpeg_destroy_decompress(&job->info);
    if (!finished) {
        out.error = std::string("damaged JPEG picture (") + job->message + ")";
        return;
    }
    if (!out.error.empty()) return;
    int width = 0, height = 0;
    fittedSize(out.sourceWidth, out.sourceHeight, limits, width, height);
    out.image = scaleDown(std::move(job->image), std::min(width, job->image.width), std::min(height, job->image.height));
}

}  // namespace

void fittedSize(int width, int height, const NetworkPictureLimits& limits, int& outWidth, int& outHeight) {
    double scale = 1;
    if (limits.fitWidth > 0 && width > limits.fitWidth) scale = std::min(scale, double(limits.fitWidth) / width);
    if (limits.fitHeight > 0 && height > limits.fitHeight) scale = std::min(scale, double(limits.fitHeight) / height);
    outWidth = scale < 1 ? std::max(1, static_cast<int>(width * scale + 0.5)) : width;
    outHeight = scale < 1 ? std::max(1, static_cast<int>(height * scale + 0.5)) : height;
}

Image scaleDown(Image source, int width, int height) {
    width = std::clamp(width, 1, std::max(1, source.width));
    height = std::clamp(height, 1, std::max(1, source.height));
    if (width == source.width && height == source.height) return source;
    // Each target pixel averages the block of source pixels under it, colours weighted by their
    // alpha so that the colour of transparent pixels does not bleed into the edges.
    std::vector<int> columnStart(static_cast<std::size_t>(width) + 1);
    for (int x = 0; x <= width; ++x)
        columnStart[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long long>(x) * source.width / width);
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    const std::size_t sourceStride = static_cast<std::size_t>(source.width) * 4;
    for (int y = 0; y < height; ++y) {
        int y0 = static_cast<int>(static_cast<long long>(y) * source.height / height);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * source.height / height));
        std::fill(sums.begin(), sums.end(), 0);
        for (int sy = y0; sy < y1; ++sy) {
            const std::uint8_t* row = source.rgba.data() + sourceStride * static_cast<std::size_t>(sy);
            for (int x = 0; x < width; ++x) {
                std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
                int x1 = std::max(columnStart[static_cast<std::size_t>(x)] + 1, columnStart[static_cast<std::size_t>(x) + 1]);
                for (int sx = columnStart[static_cast<std::size_t>(x)]; sx < x1; ++sx) {
                    const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
                    sum[0] += std::uint64_t{p[0]} * p[3];
                    sum[1] += std::uint64_t{p[1]} * p[3];
                    sum[2] += std::uint64_t{p[2]} * p[3];
                    sum[3] += p[3];
                }
            }
        }
        std::uint8_t* target = out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
            int x0 = columnStart[static_cast<std::size_t>(x)];
            int x1 = std::max(x0 + 1, columnStart[static_cast<std::size_t>(x) + 1]);
            std::uint64_t count = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
            std::uint8_t* p = target + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) p[c] = sum[3] ? static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
            p[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return out;
}

NetworkPicture decodeNetworkPicture(std::span<const std::uint8_t> bytes, const NetworkPictureLimits& limits) {
    NetworkPicture out;
    if (bytes.empty()) out.error = "empty picture data";
    else if (isPng(bytes)) decodePng(bytes, limits, out);
    else if (isJpeg(bytes)) decodeJpeg(bytes, limits, out);
    else out.error = "not a PNG or JPEG picture";
    if (!out.ok()) out.image = {};
    return out;
}

NetworkPicture decodeNetworkPicture(std::string_view bytes, const NetworkPictureLimits& limits) {
    return decodeNetworkPicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
}

}  // namespace engine
