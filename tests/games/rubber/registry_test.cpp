// The band registry: built from tags in Normal levels (horizontal, then vertical, then
// diagonal), taken from the scene elsewhere; kept up every frame, one frame behind for bands
// switched off by others.
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;

namespace {

std::vector<std::string> names(const std::vector<engine::Handle<engine::GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& h : list) out.push_back(h ? h->name() : "(gone)");
    return out;
}

TEST_F(RubberFixture, ANormalLevelRegistersItsBandsByTag) {
    objectChildren = bandObject("D1", "Diagonal", 1) + bandObject("V1", "Vertical", 2) + bandObject("H1", "Horizontal", 3) +
                     bandObject("Plain", "Untagged", 4) + bandObject("H2", "Horizontal", 5) + bandObject("V2", "Vertical", 6);
    start("RC2");
    EXPECT_EQ(level().thisLevelType, LevelType::Normal);
    EXPECT_EQ(names(bands().bands), (std::vector<std::string>{"H1", "H2", "V1", "V2", "D1"}));
    EXPECT_EQ(names(bands().hBands), (std::vector<std::string>{"H1", "H2"}));
    EXPECT_EQ(names(bands().vBands), (std::vector<std::string>{"V1", "V2"}));
    EXPECT_EQ(names(bands().dBands), (std::vector<std::string>{"D1"}));
    EXPECT_EQ(bands().totalBands, 5);
}

TEST_F(RubberFixture, OtherLevelsKeepTheSceneListAndDropWhatIsSwitchedOff) {
    objectChildren = bandObject("H1", "Horizontal", 3) + bandObject("V1", "Vertical", 4) + bandObject("Other", "Vertical", 5);
    bandManagerFields = "bands = [@Object/H1, @Object/V1]";
    start("RC SLN");
    EXPECT_EQ(names(bands().bands), (std::vector<std::string>{"H1", "V1"})) << "no band added by tag";
    EXPECT_EQ(bands().totalBands, 2);

    // Switched off by someone else: still counted in the next frame, gone after it.
    findAny("Object/V1")->setActive(false);
    frames();
    EXPECT_EQ(bands().totalBands, 2);
    EXPECT_EQ(names(bands().bands), (std::vector<std::string>{"H1"}));
    frames();
    EXPECT_EQ(bands().totalBands, 1);

    // A destroyed band leaves too; the list may empty out completely.
    engine().destroy(findAny("Object/H1"));
    frames(3);
    EXPECT_TRUE(bands().bands.empty());
    EXPECT_EQ(bands().totalBands, 0);
}

}  // namespace
