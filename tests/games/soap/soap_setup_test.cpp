// The soap's first frame: one of its surface textures, drawn at random, becomes its material's.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "games/soap/soap.h"
#include "tests/games/soap/soap_fixture.h"

using games::soap::Soap;

namespace {

// Splices `textures` unchanged between the brackets of the scene text, so the caller supplies the
// quotes and commas. An empty string leaves `[]`, a soap with no textures to draw from.
std::string soapWith(const std::string& textures) {
    return R"(
object "Soap" {
    Soap { thisSoapMat = "materials/soap.mat"  thisTextures = [)" +
           textures + R"(] }
}
)";
}

// The material and three pictures to choose from, copied from the shipped content.
void soapContent(const testing_support::TempContent& content, engine::Engine&) {
    content.write("materials/soap.mat", R"({ "shader": "standard", "textures": { "_MainTex": "textures/a.png" } })");
    const std::filesystem::path shipped = std::filesystem::path(FB_CONTENT_DIR) / "textures/soap";
    // copy_file does not create missing directories, so this write has to come first to put the
    // textures folder in place.
    content.write("textures/.keep", "");
    for (const char* name : {"a", "b", "c"})
        std::filesystem::copy_file(shipped / "marble.png",
                                   std::filesystem::path(content.root()) / "textures" / (std::string(name) + ".png"));
}

// Runs one frame so the soap has set itself up, then gives the list index of the first texture
// equal to the material's. A texture outside the list is reported as the material's own.
std::string chosenTexture(soap_test::Fixture& fx) {
    fx.frames(1);
    const Soap* soap = fx.component<Soap>("Soap");
    const auto texture = soap->thisSoapMat->mainTexture();
    for (size_t i = 0; i < soap->thisTextures.size(); ++i)
        if (soap->thisTextures[i] == texture) return std::to_string(i);
    return texture ? "the material's own" : "none";
}

// Fixed seeds 1 to 12 keep the outcome repeatable, and the set drops repeated draws. The
// material's own a.png stands last in the list, so index 2 is also what an untouched material
// would give; 0 and 1 can only come from a draw.
TEST(SoapSetUp, EveryRunDrawsOneOfTheSurfaceTextures) {
    std::set<std::string> drawn;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        soap_test::Fixture fx{soapWith(R"("textures/b.png", "textures/c.png", "textures/a.png")"), soapContent, seed};
        ASSERT_TRUE(fx.opened()) << fx.errors();
        drawn.insert(chosenTexture(fx));
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"0", "1", "2"}));
}

TEST(SoapSetUp, WithoutTexturesTheMaterialKeepsItsOwn) {
    soap_test::Fixture fx{soapWith(""), soapContent};
    ASSERT_TRUE(fx.opened()) << fx.errors();
    EXPECT_EQ(chosenTexture(fx), "the material's own");
}

}  // namespace
