// The prepared pack's parts: the byte compressor and the pack file itself.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/core/lz_block.h"
#include "platform/core/prepared_pack.h"
#include "tests/support/temp_content.h"

using namespace engine;

namespace {

// Repeatable bytes that hardly compress: mt19937 gives the same sequence for a given seed, and the
// cast keeps the low 8 bits of each draw. Two calls with the same arguments return identical
// strings, which the round trip below uses to plant long matches.
std::string noise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

TEST(LzBlock, RoundTripsEveryKindOfInput) {
    std::string rgbaRun;  // a clear picture with one opaque stripe: runs with a 4-byte period
    // 40 pixels in each 300 are opaque. 20000 pixels of 4 bytes make 80000 bytes, so the size
    // check at the end of this test allows less than 80000 / 50 = 1600 bytes.
    for (int i = 0; i < 20000; ++i) rgbaRun += i % 300 < 40 ? std::string("\xff\x80\x10\xff", 4) : std::string(4, '\0');
    // In the last case the second noise(1000, 4) starts 1000 + 64535 = 65535 bytes after the
    // first, the largest distance that 16 bits can hold. The third starts 1000 + 66000 = 67000
    // bytes after the second, too far for a 64 KiB window.
    const std::string cases[] = {"", "a", "abc", "abcd", "abcdabcdabcdabcd", std::string(100000, 'x'), rgbaRun, noise(70000, 1),
                                 noise(300, 2) + std::string(5000, 'q') + noise(300, 3),
                                 // a copy whose source lies just inside the 64 KiB window, and one just beyond it
                                 noise(1000, 4) + noise(64535, 5) + noise(1000, 4) + noise(66000, 6) + noise(1000, 4)};
    for (const std::string& input : cases) {
        std::string packed = lzCompress(input);
        // The decompressor writes through a raw pointer, so the buffer must already have the
        // original length, which the caller has to know.
        std::string out(input.size(), '\0');
        ASSERT_TRUE(lzDecompress(packed, reinterpret_cast<std::uint8_t*>(out.data()), out.size())) << input.size();
        EXPECT_EQ(out, input) << input.size();
    }
    EXPECT_LT(lzCompress(rgbaRun).size(), rgbaRun.size() / 50) << "flat pictures shrink";
}

TEST(LzBlock, RejectsDamagedBlocksWithoutOverrunning) {
    std::string input = noise(500, 7) + std::string(3000, 'z') + noise(500, 8);
    std::string packed = lzCompress(input);
    std::string out(input.size(), '\0');
    auto* dst = reinterpret_cast<std::uint8_t*>(out.data());
    EXPECT_FALSE(lzDecompress(packed, dst, out.size() - 1)) << "more bytes than the room given";
    // The size argument is an exact length and not a capacity: a block that ends early is refused
    // just like one that holds too much.
    EXPECT_FALSE(lzDecompress(packed, dst, out.size() + 1)) << "fewer bytes than promised";
    for (std::size_t cut : {std::size_t{1}, packed.size() / 2, packed.size() - 1})
        EXPECT_FALSE(lzDecompress(packed.substr(0, cut), dst, out.size())) << "cut at " << cut;
    // A copy reaching back before the start of the output.
    EXPECT_FALSE(lzDecompress(std::string("\x10"
                                          "a"
                                          "\x09\x00",
                                          4),
                              dst, 5));
}

TEST(PreparedPack, WritesAndMapsEntries) {
    testing_support::TempContent dir;
    PreparedPackWriter writer;
    // The braces hold the source's hash, size and modification stamp, in that order; the checks on
    // the mesh entry read them back as 11, 22 and 33.
    writer.add("meshes/b.obj", PreparedKind::Mesh, 3, {11, 22, 33}, "mesh bytes");
    writer.add("sprites/a.png", PreparedKind::Picture, 1, {44, 55, 66}, std::string(1001, 'p'));
    writer.add("empty.png", PreparedKind::Picture, 1, {}, "");
    const std::string file = dir.root() + "/prepared.pack";
    std::string error;
    ASSERT_TRUE(writer.write(file, error)) << error;

    PreparedPack pack;
    ASSERT_TRUE(pack.open(file, error)) << error;
    ASSERT_EQ(pack.entries().size(), 3u);
    const PreparedEntry* mesh = pack.find("meshes/b.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->kind, PreparedKind::Mesh);
    EXPECT_EQ(mesh->formatVersion, 3u);
    EXPECT_EQ(mesh->source.hash, 11u);
    EXPECT_EQ(mesh->source.size, 22u);
    EXPECT_EQ(mesh->source.modified, 33);
    EXPECT_EQ(mesh->data, "mesh bytes");
    EXPECT_EQ(pack.find("sprites/a.png")->data, std::string(1001, 'p'));
    // An entry without data is still found, which sets it apart from an unknown name, where find
    // gives nullptr.
    EXPECT_EQ(pack.find("empty.png")->data, "");
    EXPECT_EQ(pack.find("meshes/c.obj"), nullptr);
}

TEST(PreparedPack, DamagedOrMissingFilesAreReported) {
    testing_support::TempContent dir;
    PreparedPackWriter writer;
    writer.add("meshes/b.obj", PreparedKind::Mesh, 1, {}, std::string(500, 'm'));
    const std::string file = dir.root() + "/prepared.pack";
    std::string error;
    ASSERT_TRUE(writer.write(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const std::string damaged[] = {whole.substr(0, 20), whole.substr(0, whole.size() - 100), "not a pack at all"};
    for (const std::string& bytes : damaged) {
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file is closed before the pack opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        PreparedPack pack;
        EXPECT_FALSE(pack.open(file, error)) << bytes.size();
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        // A refused file must leave no half-read entries behind.
        EXPECT_TRUE(pack.entries().empty());
    }
    PreparedPack pack;
    EXPECT_FALSE(pack.open(dir.root() + "/none.pack", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
