// Prepared meshes and pictures: the prepared form gives exactly what the text sources give, the
// loaders use it only while it is current, and anything else falls back to the source.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/obj_mesh.h"
#include "platform/render/prepared_assets.h"
#include "tests/support/temp_content.h"
#include "tests/support/test_png.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Compares what the asset loaders return with what the source files hold, with the prepared pack
// current, stale, damaged or missing. The first test covers the program's own content folder. The
// PreparedFallback tests prepare a small temporary folder, alter its sources or its pack, and then
// create a new LoaderAssets or call checkPreparedContent() to see the effect. The last test uses
// the picture encoder and decoder directly, without files.
std::string readAll(const std::string& file) {
    // Binary mode matters because the same function reads pictures, and newline translation on
    // some platforms would change their bytes.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Comparing bytes is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but differ
// here, so even a change of sign on zero is caught.
template <class T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // memcmp may not be given the null data() of an empty vector, even for no bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void expectSameMesh(const Mesh& ready, const Mesh& parsed, const std::string& path) {
    EXPECT_TRUE(sameBytes(ready.positions, parsed.positions)) << path;
    EXPECT_TRUE(sameBytes(ready.normals, parsed.normals)) << path;
    EXPECT_TRUE(sameBytes(ready.uvs, parsed.uvs)) << path;
    EXPECT_TRUE(sameBytes(ready.colors, parsed.colors)) << path;
    EXPECT_EQ(ready.indices, parsed.indices) << path;
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(ready.blendShapes.size(), parsed.blendShapes.size()) << path;
    for (std::size_t i = 0; i < ready.blendShapes.size(); ++i) {
        EXPECT_EQ(ready.blendShapes[i].name, parsed.blendShapes[i].name) << path;
        EXPECT_TRUE(sameBytes(ready.blendShapes[i].deltaPositions, parsed.blendShapes[i].deltaPositions)) << path;
        EXPECT_TRUE(sameBytes(ready.blendShapes[i].deltaNormals, parsed.blendShapes[i].deltaNormals)) << path;
    }
    // The loaded mesh must carry its content path as its name.
    EXPECT_EQ(ready.name, path);
}

// An asset store with the mesh and texture loaders registered, so these tests need no engine.
struct LoaderAssets : Assets {
    explicit LoaderAssets(const std::string& root) : Assets(root) {
        addLoader<Mesh>(loadMeshAsset);
        addLoader<Texture>(loadTextureAsset);
    }
};

TEST(PreparedAssets, ShippedPackGivesWhatTheSourcesGive) {
    LoaderAssets assets(FB_CONTENT_DIR);
    const auto sources = preparableSources(FB_CONTENT_DIR);
    // Without this check an empty list would skip the loop and the test would pass having compared
    // nothing.
    ASSERT_FALSE(sources.empty());
    for (const std::string& path : sources) {
        std::string error, text = readAll(assets.resolve(path));
        if (path.ends_with(".obj")) {
            // Since load() falls back to the source, the comparison below could otherwise be the
            // source against itself. This makes sure that a current entry exists first.
            ASSERT_TRUE(assets.prepared(path, PreparedKind::Mesh, kPreparedMeshFormat)) << path << " is not prepared";
            auto ready = assets.load<Mesh>(path, error);
            auto parsed = parseObj(text, path, error);
            ASSERT_TRUE(ready && parsed) << error;
            expectSameMesh(*ready, *parsed, path);
        } else {
            ASSERT_TRUE(assets.prepared(path, PreparedKind::Picture, kPreparedPictureFormat)) << path << " is not prepared";
            auto ready = assets.load<Texture>(path, error);
            Image image;
            ASSERT_TRUE(ready && decodePicture(text, image, error, 8192)) << error;
            // The decoded picture goes through Texture::fromImage() so that both sides hold their
            // pixels in the texture's own layout.
            auto decoded = Texture::fromImage(image);
            EXPECT_EQ(ready->width(), decoded->width()) << path;
            EXPECT_EQ(ready->height(), decoded->height()) << path;
            EXPECT_TRUE(ready->pixels() == decoded->pixels()) << path;
            EXPECT_EQ(ready->name, path);
        }
    }
}

class PreparedFallback : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("meshes/tri.obj", triangle("0"));
        content.write("sprites/dot.png", testing_support::TestPng::solid(3, 2, 0x11223344));
        // Writes the pack from the two sources above. Each test starts from this matching state
        // and then disturbs it.
        PrepareReport report = prepareContent(content.root());
        ASSERT_TRUE(report.errors.empty()) << report.errors.front();
        ASSERT_EQ(report.meshes + report.pictures, 2);
    }
    // Only the z text of the first vertex varies. With one digit in its place, the files have
    // equal length and different bytes.
    static std::string triangle(const char* z) { return std::string("v 0 0 ") + z + "\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"; }
    std::string file(const std::string& path) const { return content.root() + "/" + path; }
    // Sets the file's time one hour earlier than it was and leaves its contents alone.
    void moveTimeBack(const std::string& path) const {
        fs::last_write_time(file(path), fs::last_write_time(file(path)) - std::chrono::hours(1));
    }
    testing_support::TempContent content;
};

TEST_F(PreparedFallback, UsedWhileTheSourceIsUnchangedEvenWhenItsTimeMoved) {
    moveTimeBack("meshes/tri.obj");  // a fresh checkout: new times, the same bytes
    LoaderAssets assets(content.root());
    EXPECT_TRUE(assets.prepared("meshes/tri.obj", PreparedKind::Mesh, kPreparedMeshFormat));
    EXPECT_TRUE(assets.prepared("sprites/dot.png", PreparedKind::Picture, kPreparedPictureFormat));
    // A matching path is not enough to use an entry: the kind and the format number must match
    // too. One format higher acts as a loader that expects a different layout.
    EXPECT_FALSE(assets.prepared("sprites/dot.png", PreparedKind::Mesh, kPreparedMeshFormat)) << "kind checked";
    EXPECT_FALSE(assets.prepared("sprites/dot.png", PreparedKind::Picture, kPreparedPictureFormat + 1)) << "format checked";
    std::string error;
    auto dot = assets.load<Texture>("sprites/dot.png", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot->width(), 3);
    // Pixel (2, 1) is the far corner of the 3 by 2 picture. The value 0x11223344 holds red in its
    // highest byte and alpha in its lowest, so red is 17/255 and alpha 68/255.
    Color c = dot->pixel(2, 1);
    EXPECT_NEAR(c.r, 0x11 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 0x44 / 255.0f, 1e-6f);
}

TEST_F(PreparedFallback, ChangedSourcesAreReadFromTheText) {
    // The same size with other bytes, and another size: both seen, whatever the file times say.
    content.write("meshes/tri.obj", triangle("5"));
    // The edit now has an older time and the same size, so neither gives it away; the bytes must
    // be compared.
    moveTimeBack("meshes/tri.obj");
    content.write("sprites/dot.png", testing_support::TestPng::solid(4, 4, 0xff0000ff));
    LogCapture log;
    LoaderAssets assets(content.root());
    std::string error;
    auto mesh = assets.load<Mesh>("meshes/tri.obj", error);
    ASSERT_TRUE(mesh) << error;
    // The pack still holds z = 0, so 5 proves that the text was read.
    EXPECT_EQ(mesh->positions[0].z, 5.0f);
    auto dot = assets.load<Texture>("sprites/dot.png", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot->width(), 4);
    // One warning for each of the two stale assets.
    EXPECT_EQ(log.count("changed after prepared.pack was written"), 2);

    const auto problems = checkPreparedContent(content.root());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("'meshes/tri.obj' is stale"), std::string::npos) << problems[0];
}

TEST_F(PreparedFallback, DamagedPackOrEntryFallsBackToTheSource) {
    // A damaged entry: the mesh's arrays cut short (the pack index still names it).
    PreparedPackWriter writer;
    PreparedSource source;
    // The entry describes the source as it is now. It therefore passes as current, and the loader
    // gets as far as decoding the shortened data.
    ASSERT_TRUE(describeSource(file("meshes/tri.obj"), source));
    std::string ignored;
    auto mesh = parseObj(triangle("0"), "meshes/tri.obj", ignored);
    writer.add("meshes/tri.obj", PreparedKind::Mesh, kPreparedMeshFormat, source, encodePreparedMesh(*mesh).substr(0, 30));
    std::string error;
    // This replaces the pack from SetUp with one that holds just the shortened mesh.
    ASSERT_TRUE(writer.write(file("prepared.pack"), error)) << error;
    {
        // The inner block ends this log and asset store before the pack is overwritten, so the
        // second half starts with a new store and a log of its own.
        LogCapture log;
        LoaderAssets assets(content.root());
        EXPECT_TRUE(assets.load<Mesh>("meshes/tri.obj", error)) << error;
        EXPECT_TRUE(log.contains("prepared mesh 'meshes/tri.obj'", LogLevel::Warning));
    }
    // A damaged pack file: a warning, then every asset from its source.
    std::ofstream(file("prepared.pack"), std::ios::binary | std::ios::trunc) << "FBPREP01 and then rubbish";
    LogCapture log;
    LoaderAssets assets(content.root());
    EXPECT_TRUE(assets.load<Mesh>("meshes/tri.obj", error)) << error;
    EXPECT_TRUE(assets.load<Texture>("sprites/dot.png", error)) << error;
    EXPECT_TRUE(log.contains("is damaged", LogLevel::Warning));
    // The checker must also report an unreadable pack, not take it for an empty one.
    EXPECT_FALSE(checkPreparedContent(content.root()).empty());
}

TEST_F(PreparedFallback, CheckNamesMissingAndOrphanEntries) {
    EXPECT_TRUE(checkPreparedContent(content.root()).empty());
    content.write("meshes/new.obj", triangle("1"));
    fs::remove(file("sprites/dot.png"));
    // The source without an entry is reported first, then the entry without a source; the checks
    // below rely on that order.
    auto problems = checkPreparedContent(content.root());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("no prepared entry for 'meshes/new.obj'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("'sprites/dot.png' has no source file"), std::string::npos) << problems[1];
    // Preparing again adds the new mesh and drops the entry of the removed picture.
    ASSERT_TRUE(prepareContent(content.root()).errors.empty());
    EXPECT_TRUE(checkPreparedContent(content.root()).empty()) << "a new build mends both";
    fs::remove(file("prepared.pack"));
    problems = checkPreparedContent(content.root());
    // Two sources remain, yet a missing pack gives one problem for the whole pack and not one for
    // each source.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot open"), std::string::npos) << problems[0];
}

}  // namespace

TEST(PreparedPicture, RowsUnpackOnFirstReadAndDamagedOnesDrawClear) {
    // A picture two pixels wide and one high, red then green, four bytes to a pixel. Pixel (1, 0)
    // is therefore the green one.
    const Texture source(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    std::string bytes = encodePreparedPicture(source), error;
    auto intact = decodePreparedPicture(bytes, "ok.png", error);
    ASSERT_TRUE(intact) << error;
    EXPECT_EQ(intact->pixel(1, 0).g, 1.0f);
    EXPECT_EQ(intact->pixels(), source.pixels());

    bytes.resize(bytes.size() - 2);  // the header whole, the rows cut short
    // Decoding still succeeds because the rows are not unpacked yet, so a non-null result does not
    // promise readable pixels.
    auto damaged = decodePreparedPicture(bytes, "cut.png", error);
    ASSERT_TRUE(damaged) << error;
    EXPECT_EQ(damaged->width(), 2);
    // Capturing begins after decoding, so the error found below must come from the first read of
    // the pixels.
    LogCapture log;
    // The result keeps its full size, 2 x 1 x 4 = 8 bytes, all zero, so code that indexes by width
    // and height stays in range.
    EXPECT_EQ(damaged->pixels(), std::vector<std::uint8_t>(8, 0));
    EXPECT_TRUE(log.contains("texture 'cut.png'", LogLevel::Error));
}
