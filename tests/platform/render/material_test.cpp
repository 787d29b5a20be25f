// Materials: files, shared assets seen by every renderer, own copies per renderer.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Tests how material state moves between a cached asset, a renderer's own copy and the default
// that is drawn when nothing is assigned. The fixture writes one red material file and opens a
// scene in which A and B name it and Plain names none. The fixture tests then edit one side and
// read the result through another renderer or a pointer kept from before. The MaterialProperties
// tests build Material objects directly and need no scene.
struct MaterialTest : RenderFixture {
    void SetUp() override {
        content.write("materials/red.mat", R"({ "shader": "standard", "colors": { "_Color": [1, 0, 0, 1] },
            "floats": { "_Glossiness": 0.25 } })");
        openScene(R"(
object "A" { MeshRenderer { mesh = "cube"  material = "materials/red.mat" } }
object "B" { MeshRenderer { mesh = "cube"  material = "materials/red.mat" } }
object "Plain" { MeshRenderer { mesh = "cube" } }
)");
    }
};

TEST_F(MaterialTest, SharedAssetChangesEveryRendererAndOwnCopyOnlyOne) {
    auto* a = component<MeshRenderer>("A");
    auto* b = component<MeshRenderer>("B");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "one cached asset";
    EXPECT_EQ(a->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(a->sharedMaterial()->getFloat("_Glossiness"), 0.25f);

    // This edits the cached asset in place. B is not touched, so its green can come only through
    // the shared pointer.
    a->sharedMaterial()->setColor(Color::green());
    EXPECT_EQ(b->drawMaterial().color(), Color::green());

    // The shared asset is taken from B and held before A makes its copy, because from then on A's
    // sharedMaterial() returns the copy. The same pointer is handed back to A further down.
    std::shared_ptr<Material> shared = b->sharedMaterial();
    Material& own = a->material();
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(&a->material(), &own) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial().get(), &own) << "after material(), the renderer's material is its copy";
    EXPECT_EQ(own.color(), Color::green()) << "the copy starts from the shared one";
    // Blue goes to A's copy alone. B and the held asset must both stay green, which shows the copy
    // has its own property storage.
    own.setColor("_Color", Color::blue());
    EXPECT_EQ(b->drawMaterial().color(), Color::green());
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_NE(own.id(), shared->id());

    // Assigning a shared material ends A's use of its own copy. Green here, not blue, shows that
    // the edit went away with the copy.
    a->setSharedMaterial(shared);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->drawMaterial().color(), Color::green());
}

TEST_F(MaterialTest, RendererWithoutMaterialCopiesTheDefault) {
    auto* plain = component<MeshRenderer>("Plain");
    ASSERT_TRUE(plain);
    // The two accessors differ: sharedMaterial() reports what was assigned and may be null, while
    // drawMaterial() returns a reference to what is drawn, here the default.
    EXPECT_EQ(plain->sharedMaterial(), nullptr);
    // This must stay a reference taken before material() is called. It keeps pointing at the
    // default, so the last check can see whether the edit leaked into it.
    const Material& def = plain->drawMaterial();
    EXPECT_EQ(def.shader(), "standard");
    plain->material().setColor(Color::red());
    EXPECT_EQ(plain->drawMaterial().color(), Color::red());
    EXPECT_NE(def.color(), Color::red()) << "the default material itself is untouched";
}

TEST_F(MaterialTest, CopiesOfObjectsShareTheirMaterialAsset) {
    // The clone is made from B, and the comparison is by pointer: instantiating copies the
    // renderer but not its material.
    GameObject* copy = engine->instantiate(*engine->find("B"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getComponent<MeshRenderer>()->sharedMaterial(), component<MeshRenderer>("B")->sharedMaterial());
}

TEST(MaterialProperties, AnyNameReadsItsDefaultUntilSet) {
    // Property names are not checked against the shader. An unset colour reads white, an unset
    // float 0 and an unset texture null, so hasProperty() is what tells unset from set to the
    // default.
    Material m("gradient");
    EXPECT_FALSE(m.hasProperty("_ColorLow"));
    EXPECT_EQ(m.getColor("_ColorLow"), Color::white());
    EXPECT_EQ(m.getFloat("_Speed"), 0.0f);
    EXPECT_EQ(m.getTexture("_MainTex"), nullptr);
    m.setColor("_ColorLow", Color::red());
    m.setFloat("_Speed", 2);
    auto tex = Texture::solid(Color::white());
    m.setTexture("_MainTex", tex);
    EXPECT_TRUE(m.hasProperty("_ColorLow") && m.hasProperty("_Speed") && m.hasProperty("_MainTex"));
    EXPECT_EQ(m.getColor("_ColorLow"), Color::red());
    // mainTexture() reads the same slot that was set by the name "_MainTex".
    EXPECT_EQ(m.mainTexture(), tex);
}

TEST(MaterialProperties, BatchKeyIgnoresOnlyTheMainColour) {
    Material a("standard");
    // Each copy below differs from a in one respect, so a changed key has a single possible cause.
    Material b(a);
    b.setColor(Color::blue());
    EXPECT_EQ(a.batchKey(), b.batchKey()) << "_Color travels with each instance";
    // "_ColorX" begins with "_Color", so this also shows that the key leaves out that exact name
    // and not every name with the prefix.
    b.setColor("_ColorX", Color::blue());
    EXPECT_NE(a.batchKey(), b.batchKey());
    Material c(a);
    c.setFloat("_Glossiness", 0.9f);
    EXPECT_NE(a.batchKey(), c.batchKey());
    Material d(a);
    // This changes just "_Color", which the key otherwise ignores. Alpha 0.5 makes the material
    // transparent, and that is what separates the keys.
    d.setColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(d.transparent());
    EXPECT_NE(a.batchKey(), d.batchKey()) << "blended and opaque never share a call";
}

TEST_F(MaterialTest, BadFilesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* expect;
    };
    // Each row pairs a text with a fragment its error must contain. "[1, 2]" is valid JSON but not
    // an object, an unknown top-level key is refused instead of skipped, and the number 1 is not
    // accepted for "transparent".
    const Case cases[] = {
        {"{ nope", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {R"({ "shader": "toon" })", "unknown shader 'toon'"},
        {R"({ "colors": { "_Color": [1, 0] } })", "colour '_Color'"},
        {R"({ "colors": { "_Color": "red" } })", "colour '_Color'"},
        {R"({ "floats": { "_Speed": "fast" } })", "float '_Speed'"},
        {R"({ "textures": { "_MainTex": "textures/missing.png" } })", "missing.png"},
        {R"({ "colour": {} })", "unknown key 'colour'"},
        {R"({ "transparent": 1 })", "transparent"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The path is passed for the error text; no such file is written here. The assets are
        // needed because a texture that cannot be found fails the whole material.
        auto m = parseMaterial(c.json, "materials/bad.mat", engine->assets(), error);
        EXPECT_EQ(m, nullptr) << c.json;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " gave: " << error;
        EXPECT_NE(error.find("materials/bad.mat"), std::string::npos) << error;
    }
}

TEST_F(MaterialTest, SceneNamingAMissingMaterialReportsIt) {
    LogCapture log;
    content.write("scenes/Broken.scene", R"(object "X" { MeshRenderer { material = "materials/none.mat" } })");
    // The build list ties the scene name to its file, so it has to be written and loaded before
    // openNow() can find "Broken".
    content.write("build.list", "Broken = scenes/Broken.scene\n");
    ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
    engine->scenes().openNow("Broken");
    EXPECT_TRUE(log.contains("none.mat", LogLevel::Error));
}

}  // namespace
