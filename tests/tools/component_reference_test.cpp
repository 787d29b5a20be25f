// The component reference page is generated from the reflection table and must be current.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runner/engine_reference.h"
#include "app/runner/modules.h"
#include "platform/core/class_reference.h"

// Checks the reflection data of component classes from three sides: the committed page against
// freshly generated text, one small class against the strings expected of it, and the registered
// classes for entries without a doc line. A class's bind reaches these checks through a registry
// and describeClasses. The second case builds a registry of its own, while the last one reads the
// global one.
TEST(ComponentReference, CommittedPageIsCurrent) {
    std::string expected = app::componentReferencePage();
    // Binary mode keeps line endings as stored, since the comparison is exact. A file that cannot
    // be opened leaves the text empty, which fails against a non-empty page.
    std::ifstream in(std::string(FB_CONTENT_DIR) + "/../docs/components.md", std::ios::binary);
    std::ostringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == expected)
        << "docs/components.md is not what the reflection table says: run `cmake --build build --target component_docs`";
}

TEST(ComponentReference, ReadsTypesDefaultsUnitsAndDocsFromTheBind) {
    struct Spawner : engine::Component {
        float Speed = 2.5f;
        std::vector<engine::Handle<engine::GameObject>> Targets;
        engine::Color Tint{1, 0.5f, 0, 1};
        void Launch(int) {}
        static void bind(engine::ClassBinder<Spawner>& b) {
            // A unit or doc call belongs to the entry bound just before it, so the order of the
            // chain matters. Targets has none and must come out with an empty doc.
            b.field("Speed", &Spawner::Speed)
                .unit("impulse/s")
                .doc("push along the direction flag")
                .field("Targets", &Spawner::Targets)
                .field("Tint", &Spawner::Tint)
                .doc("colour of the spawned pieces")
                .op("Launch", &Spawner::Launch)
                .doc("launches that many pieces");
        }
    };
    engine::ClassRegistry registry;
    registry.add<Spawner>("Spawner");
    auto classes = engine::describeClasses(registry);
    ASSERT_EQ(classes.size(), 1u);
    const auto& fields = classes[0].fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].type, "float");
    EXPECT_EQ(fields[0].defaultValue, "2.5");
    EXPECT_EQ(fields[0].unit, "impulse/s");
    EXPECT_EQ(fields[0].doc, "push along the direction flag");
    EXPECT_EQ(fields[1].type, "list of object (@Path)");
    EXPECT_EQ(fields[1].defaultValue, "[]");
    EXPECT_EQ(fields[1].doc, "");
    // Half of 255 is 127.5, rounded up to 128, hex 80; the ones give ff and the zero gives 00.
    EXPECT_EQ(fields[2].defaultValue, "#ff8000ff");
    EXPECT_EQ(fields[2].doc, "colour of the spawned pieces");
    ASSERT_EQ(classes[0].operations.size(), 1u);
    EXPECT_EQ(classes[0].operations[0].argument, "int");
    EXPECT_EQ(classes[0].operations[0].doc, "launches that many pieces");
}

// Every entry a scene can name says what it is for; the message lists the ones that do not.
TEST(ComponentReference, EveryNamedEntryHasADocLine) {
    // Registration comes first because an empty registry would leave nothing to report and the
    // test would pass.
    app::registerAllComponents();
    std::string missing;
    for (const auto& c : engine::describeClasses(engine::ClassRegistry::global())) {
        for (const auto& f : c.fields)
            if (f.doc.empty()) missing += "  " + c.name + "." + f.name + "\n";
        for (const auto& o : c.operations)
            if (o.doc.empty()) missing += "  " + c.name + "." + o.name + "()\n";
        for (const auto& q : c.sequences)
            if (q.doc.empty()) missing += "  " + c.name + "." + q.name + " (sequence)\n";
    }
    EXPECT_TRUE(missing.empty()) << "entries bound without .doc(...):\n" << missing;
}
