#pragma once
// Writes JPEG files for tests and benchmarks with libjpeg-turbo (link PkgConfig::LIBJPEG).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace testing_support {

struct TestJpeg {
    // `rgb` holds width * height * 3 bytes (1 for `grey`), rows top first.
    static std::string encode(int width, int height, const std::vector<std::uint8_t>& rgb, int quality = 85,
                              bool progressive = false, bool grey = false, const std::vector<jpeg_scan_info>* scans = nullptr) {
        jpeg_compress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        unsigned char* buffer = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = grey ? 1 : 3;
        info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.optimize_coding = TRUE;  // the smallest file, as a publishing tool would write
        if (progressive) jpeg_simple_progression(&info);
        if (scans) {
            info.scan_info = scans->data();
            info.num_scans = static_cast<int>(scans->size());
        }
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            auto* row =
                const_cast<JSAMPLE*>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width) *
                                                      static_cast<std::size_t>(info.input_components));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        std::string out(reinterpret_cast<const char*>(buffer), size);
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return out;
    }
    // One colour, 0xRRGGBB.
    static std::string solid(int width, int height, std::uint32_t rgb, int quality = 85) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        for (std::size_t i = 0; i < pixels.size(); i += 3) {
            pixels[i] = static_cast<std::uint8_t>(rgb >> 16);
            pixels[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            pixels[i + 2] = static_cast<std::uint8_t>(rgb);
        }
        return encode(width, height, pixels, quality);
    }
    // A grey progressive JPEG of one scan per AC coefficient and bit plane: 128 scans, each a
    // pass over the whole picture (a legal file that costs its decoder far more than its size).
    static std::string manyScans(int width, int height) {
        std::vector<jpeg_scan_info> script;
        auto scan = [&script](int ss, int se, int ah, int al) {
            jpeg_scan_info s{};
            s.comps_in_scan = 1;
            s.component_index[0] = 0;
            s.Ss = ss;
            s.Se = se;
            s.Ah = ah;
            s.Al = al;
            script.push_back(s);
        };
        scan(0, 0, 0, 1);
        for (int k = 1; k < 64; ++k) scan(k, k, 0, 1);
        scan(0, 0, 1, 0);
        for (int k = 1; k < 64; ++k) scan(k, k, 1, 0);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
        return encode(width, height, pixels, 90, false, true, &script);
    }
    // One grey level, one channel: a large picture in a few bytes.
    static std::string grey(int width, int height, std::uint8_t level, int quality = 85) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), level);
        return encode(width, height, pixels, quality, false, true);
    }
};

}  // namespace testing_support
