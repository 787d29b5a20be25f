// Colour strings and the material entries they colour.
#include <gtest/gtest.h>

#include <optional>

#include "games/rope/colour_string.h"
#include "games/rope/material_manager.h"
#include "platform/render/material.h"
#include "tests/games/rope/rope_fixture.h"

using games::rope::parseColourString;

namespace {

// One step of an 8-bit channel. The pair 80 is 128 steps, about 0.50196, and the 1e-6 tolerance
// used below tells that apart from 0.5.
constexpr float kByte = 1.0f / 255.0f;

TEST(ColourString, ReadsThreePairsAndAnAlphaPairOfExactlyEightCharacters) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    const engine::Color orange{1, 128 * kByte, 0, 1};
    // Length is counted after the prefix is taken off: 0xFF8000 has eight characters as written
    // but six digits, so its alpha stays 1, while #00FF0080 keeps eight and gets alpha 128/255.
    // Pairs sit at fixed positions and blanks count as characters, so "FF 8 00" reads as "FF", "
    // 8" and " 0", with the last 0 left over.
    const Case cases[] = {
        {"FF8000", orange},
        {"#FF8000", orange},
        {"0xFF8000", orange},
        {"ff8000", orange},
        {"#0xFF8000", orange},
        {"FF 8 00", {1, 8 * kByte, 0, 1}},  // blanks around a pair
        {"FF800080", {1, 128 * kByte, 0, 128 * kByte}},
        {"00FF0080", {0, 1, 0, 128 * kByte}},
        {"#00FF0080", {0, 1, 0, 128 * kByte}},
        {"FF80001", orange},     // seven characters: the seventh is not alpha
        {"FF800080AA", orange},  // more than eight: alpha stays 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<engine::Color> got = parseColourString(c.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_NEAR(got->r, c.expected.r, 1e-6f);
        EXPECT_NEAR(got->g, c.expected.g, 1e-6f);
        EXPECT_NEAR(got->b, c.expected.b, 1e-6f);
        EXPECT_NEAR(got->a, c.expected.a, 1e-6f);
    }
}

// A prefix does not count towards the six characters needed, so 0xFF80 is too short. A pair of two
// blanks or one with a minus sign is refused, and so is a bad alpha pair: FF8000ZZ has exactly
// eight characters, so its ZZ is read.
TEST(ColourString, RefusesShortAndNonHexadecimalStrings) {
    for (const char* text : {"", "#", "0x", "FF80", "#FF800", "0xFF80", "GG8000", "FF80ZZ", "FF-800", "FF8000ZZ", "  8000"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseColourString(text).has_value());
    }
}

// Three entries share b.mat, so a wrong choice shows on that one material. The first Box gives
// green 1 and alpha 128/255, whereas the second would give green 0 and blue 1. Bad has only five
// digits after the #.
constexpr const char* kPaletteScene = R"(
object "Palette" {
    materialmanager { materials = [
        { Name = "Bg"  mat = "materials/a.mat"  MaterialColor = "#FF8000" },
        { Name = "Box"  mat = "materials/b.mat"  MaterialColor = "0x00FF0080" },
        { Name = "Box"  mat = "materials/b.mat"  MaterialColor = "0000FF" },
        { Name = "Bad"  mat = "materials/b.mat"  MaterialColor = "#12345" } ] }
}
)";

TEST(MaterialManager, ColoursTheBackgroundAtStartAndNamedEntriesOnRequest) {
    // The materials start as different greys, 0.1 and 0.2, so an untouched one can be told from
    // one that has been coloured.
    rope_test::Fixture fx(kPaletteScene, "Fixture", [](const testing_support::TempContent& content, engine::Engine&) {
        content.write("materials/a.mat", R"({ "shader": "unlit", "colors": { "_Color": [0.1, 0.1, 0.1, 1] } })");
        content.write("materials/b.mat", R"({ "shader": "unlit", "colors": { "_Color": [0.2, 0.2, 0.2, 1] } })");
    });
    ASSERT_TRUE(fx.opened()) << fx.errors();
    auto* palette = fx.component<games::rope::materialmanager>("Palette");
    ASSERT_NE(palette, nullptr);
    const auto background = palette->materials[0].mat;
    const auto box = palette->materials[1].mat;
    ASSERT_TRUE(background && box);
    EXPECT_NEAR(background->color().r, 0.1f, 1e-6f) << "not before the first frame";
    fx.frames(1);
    EXPECT_NEAR(background->color().r, 1, 1e-6f);
    EXPECT_NEAR(background->color().g, 128 * kByte, 1e-6f);
    EXPECT_NEAR(box->color().r, 0.2f, 1e-6f) << "only \"Bg\" at start";

    palette->apply("Box");  // the first entry of that name
    EXPECT_NEAR(box->color().g, 1, 1e-6f);
    EXPECT_NEAR(box->color().a, 128 * kByte, 1e-6f);
    const engine::Color before = box->color();
    // None of these may change the material: Bad exists but its colour string cannot be read, box
    // differs from Box only in case, and the last two match no entry.
    for (const char* name : {"Bad", "box", "Nothing", ""}) {
        SCOPED_TRACE(name);
        palette->apply(name);
        EXPECT_EQ(box->color().g, before.g);
        EXPECT_EQ(box->color().b, before.b);
    }
}

}  // namespace
