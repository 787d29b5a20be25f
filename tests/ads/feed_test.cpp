// The cross-promotion feed against a loopback server: section reading, download chains with
// reuse, pages and icons, the own-store removal, and the faults the reader mends.
#include <gtest/gtest.h>

#include "ads/promo_feed_reader.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "tests/ads/feed_world.h"

namespace ads::test {
namespace {

// Plays a promo scene frame by frame against a loopback server and checks what the feed reader
// leaves in the manager's lists, on the page and on the icon. Each test serves its pictures first,
// writes their addresses into a feed, opens the scene with it and steps frames until a condition
// holds. Picture addresses, sprites and store links are parallel lists joined by index, so an
// entry is right only when all of them agree at that index. Delays are measured in engine time,
// and request counts on the server tell what was really downloaded.
const std::string kStore = "https://store.example/app/";

TEST(Feed, PortraitSectionFillsTheListsAndThePageShowsThreeSecondsAfterItCompletes) {
    FeedWorld f;
    const std::string a = f.picture("/p/a.png"), b = f.picture("/p/b.png"), c = f.picture("/p/c.png");
    const std::string i1 = f.picture("/i/1.png"), i2 = f.picture("/i/2.png");
    // The landscape picture is served as well, so a reader that wrongly took that section could
    // succeed and would be caught by the request count below.
    f.picture("/l/1.png");
    // Pictures 1, 2 and 5: three entries, whose store pages are link attributes 1 to 3.
    std::string feed =
        gameData(section("moregames", {{"mgImgLink1", a},
                                       {"mgImgLink2", b},
                                       {"mgImgLink5", c},
                                       {"mgLinkto1", kStore + "one"},
                                       {"mgLinkto2", kStore + "two"},
                                       {"mgLinkto3", kStore + "three"},
                                       {"mgLinkto5", kStore + "five"}}) +
                 section("landscapepromo", {{"landscImgLink1", f.server.url("/l/1.png")}, {"landLinkto1", kStore + "land"}}) +
                 section("iconpromo",
                         {{"iconimg1", i1}, {"iconimg2", i2}, {"iconLinkto1", kStore + "i1"}, {"iconLinkto2", kStore + "i2"}}));
    // The capture has to exist before the scene opens, because the lines checked below are logged
    // while the feed is being read.
    engine::LogCapture log;
    ASSERT_TRUE(f.open(feed));
    EXPECT_FALSE(f.icon().gameObject().activeSelf());  // enabled before the icons were complete

    // allPresent() is false for an empty list, so this waits for the section to be read as well as
    // for its last picture.
    ASSERT_TRUE(f.world.runUntil([&] { return f.allPresent(f.manager().MgImgList); }));
    double completed = f.world.engine().time().time;
    EXPECT_EQ(f.manager().MgImgLinkList, (std::vector<std::string>{a, b, c}));
    // The link "five" must not appear: the third picture came from attribute 5 but is the third
    // entry, so it takes the third link.
    EXPECT_EQ(f.manager().MgLinkToList, (std::vector<std::string>{kStore + "one", kStore + "two", kStore + "three"}));
    EXPECT_TRUE(f.page().portraitloaded);
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown(); }));
    // The 0.05 s of tolerance is three frames of 1/60 s, enough for the frames on which the two
    // conditions are noticed.
    EXPECT_NEAR(f.world.engine().time().time - completed, 3.0, 0.05);
    EXPECT_TRUE(f.manager().LandLinkList.empty());
    // The server counts a request whatever it answers, so zero means the address was not even
    // tried.
    EXPECT_EQ(f.server.hits("/l/1.png"), 0);
    for (const char* line : {"implement code", "---------- ReadingXmlData ------------"}) EXPECT_TRUE(log.contains(line)) << line;

    // The page shows one entry and opens its store page; Close hides it.
    const auto& links = f.manager().MgLinkToList;
    // The test does not assume which entry the page picks. It looks up the page's link and uses
    // that index to demand the matching picture.
    auto shown = std::find(links.begin(), links.end(), f.page().url);
    // Must stop the test here: with no match the index below would be 3, one past the end of the
    // picture list.
    ASSERT_NE(shown, links.end());
    EXPECT_EQ(f.page().MenuAdImg->sprite, f.manager().MgImgList[static_cast<size_t>(shown - links.begin())]);
    f.page().Openad();
    // Comparing the whole list also proves that opening the page and showing the advert requested
    // no other address.
    EXPECT_EQ(f.world.browser().requested(), std::vector<std::string>{f.page().url});
    f.page().Close();
    EXPECT_FALSE(f.pageShown());

    // Icons: complete now; an icon stays hidden until it is enabled again, then shows one.
    EXPECT_TRUE(f.manager().IconLoaded);
    EXPECT_FALSE(f.icon().gameObject().activeSelf());
    f.icon().gameObject().setActive(true);
    EXPECT_TRUE(f.icon().gameObject().activeSelf());
    // Either icon may be picked, so both links are accepted.
    EXPECT_TRUE(f.icon().loadedlink == kStore + "i1" || f.icon().loadedlink == kStore + "i2");
    EXPECT_TRUE(log.contains(f.icon().loadedlink, engine::LogLevel::Info));
    EXPECT_NE(f.icon().loadedsprite, nullptr);
    // The icon object carries both an Image and a SpriteRenderer, and the chosen picture has to
    // reach both.
    EXPECT_EQ(f.icon().thisimage->sprite, f.icon().loadedsprite);
    EXPECT_EQ(f.icon().spr->sprite, f.icon().loadedsprite);
    f.icon().OnButtonClick();
    // The page's store address is already first in the browser's list, so the icon's is the last
    // one.
    EXPECT_EQ(f.world.browser().requested().back(), f.icon().loadedlink);
}

TEST(Feed, ARepeatedPictureAddressIsDownloadedOnceAndReused) {
    FeedWorld f;
    const std::string a = f.picture("/p/a.png"), b = f.picture("/p/b.png");
    std::string feed = gameData(section("moregames", {{"mgImgLink1", a},
                                                      {"mgImgLink2", b},
                                                      {"mgImgLink3", a},
                                                      {"mgLinkto1", kStore + "1"},
                                                      {"mgLinkto2", kStore + "2"},
                                                      {"mgLinkto3", kStore + "3"}}));
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown(); }));
    EXPECT_EQ(f.server.hits("/p/a.png"), 1);
    ASSERT_EQ(f.manager().MgImgList.size(), 3u);
    // Needed before the comparison below, which two empty slots would also satisfy.
    EXPECT_NE(f.manager().MgImgList[2], nullptr);
    // Equal pointers mean that entry 3 shares the sprite of entry 1 rather than holding a second
    // decoded copy.
    EXPECT_EQ(f.manager().MgImgList[2], f.manager().MgImgList[0]);
    // The reused entry still advances the index: two downloads and one reuse bring it to 3.
    EXPECT_EQ(f.world.engine().findObjectOfType<XMLReader>()->NextMGIndex, 3);
}

// With three pictures and two links the chain ends after entry 2. Picture 3 is never requested,
// yet the page still appears, so completion does not depend on every slot being filled.
TEST(Feed, FewerStorePagesThanPicturesEndsTheChainEarly) {
    FeedWorld f;
    const std::string a = f.picture("/p/a.png"), b = f.picture("/p/b.png"), c = f.picture("/p/c.png");
    std::string feed = gameData(section(
        "moregames",
        {{"mgImgLink1", a}, {"mgImgLink2", b}, {"mgImgLink3", c}, {"mgLinkto1", kStore + "1"}, {"mgLinkto2", kStore + "2"}}));
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown(); }));
    EXPECT_EQ(f.server.hits("/p/c.png"), 0);
    // The list has a slot for each picture address, including the one that was not fetched, so
    // index 2 exists and is empty.
    EXPECT_EQ(f.manager().MgImgList[2], nullptr);
    EXPECT_NE(f.page().url, "");
}

TEST(Feed, LandscapeSectionWhenNotPortrait) {
    FeedWorld f;
    const std::string l1 = f.picture("/l/1.png"), l2 = f.picture("/l/2.png");
    f.picture("/p/a.png");
    std::string feed = gameData(
        section("moregames", {{"mgImgLink1", f.server.url("/p/a.png")}, {"mgLinkto1", kStore + "mg"}}) +
        section(
            "landscapepromo",
            {{"landscImgLink1", l1}, {"landscImgLink2", l2}, {"landLinkto1", kStore + "l1"}, {"landLinkto2", kStore + "l2"}}));
    ASSERT_TRUE(f.open(feed, /*portrait=*/false));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown(); }));
    EXPECT_TRUE(f.page().LandscapeLoaded);
    EXPECT_FALSE(f.page().portraitloaded);
    EXPECT_TRUE(f.page().url == kStore + "l1" || f.page().url == kStore + "l2");
    // In spite of its name, MoreGamesNode holds whichever section was chosen for the orientation,
    // here the landscape one.
    EXPECT_EQ(f.world.engine().findObjectOfType<XMLReader>()->MoreGamesNode.name(), "landscapepromo");
    EXPECT_EQ(f.server.hits("/p/a.png"), 0);
    EXPECT_TRUE(f.manager().MgImgLinkList.empty());
}

// Entries 1, 2 and 4 lead to this game's own store page and only entry 3 survives. Two
// neighbouring matches and one at the end would expose a removal loop that skips the element after
// an erased one.
TEST(Feed, EveryOwnStoreEntryGoesFiveSecondsAfterTheSectionCompletes) {
    WorldSettings settings;
    settings.storeIdentifier = "com.example.thisgame";
    FeedWorld f(settings);
    const std::string own = kStore + "com.example.thisgame";
    std::string feed = gameData(section("moregames", {{"mgImgLink1", f.picture("/p/1.png")},
                                                      {"mgImgLink2", f.picture("/p/2.png")},
                                                      {"mgImgLink3", f.picture("/p/3.png")},
                                                      {"mgImgLink4", f.picture("/p/4.png")},
                                                      {"mgLinkto1", own},
                                                      {"mgLinkto2", own + "&hl=en"},
                                                      {"mgLinkto3", kStore + "other"},
                                                      {"mgLinkto4", own}}));
    engine::LogCapture log;
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.allPresent(f.manager().MgImgList); }));
    double completed = f.world.engine().time().time;
    // Stops on the first frame with fewer than four links. The exact lists expected next therefore
    // also require all three removals to be done by that frame.
    ASSERT_TRUE(f.world.runUntil([&] { return f.manager().MgLinkToList.size() < 4; }, 10));
    EXPECT_NEAR(f.world.engine().time().time - completed, 5.0, 0.05);
    EXPECT_EQ(f.manager().MgLinkToList, std::vector<std::string>{kStore + "other"});
    // Address, sprite and link of entry 3 must all move to index 0 together, or the page would
    // open the wrong store page for a picture.
    EXPECT_EQ(f.manager().MgImgLinkList, std::vector<std::string>{f.server.url("/p/3.png")});
    ASSERT_EQ(f.manager().MgImgList.size(), 1u);
    EXPECT_NE(f.manager().MgImgList[0], nullptr);
    // One line for each original entry, so the removals do not cut the pass short or check an
    // entry twice.
    EXPECT_EQ(log.count("checking"), 4);
    EXPECT_EQ(log.count("+++++++++++++++++++++++"), 4);
}

TEST(Feed, ASectionWithoutPicturesIsSkippedAndTheOthersAreRead) {
    FeedWorld f;
    std::string feed = gameData(section("moregames", {{"mgLinkto1", kStore + "1"}}) +
                                section("iconpromo", {{"iconimg1", f.picture("/i/1.png")}, {"iconLinkto1", kStore + "i1"}}));
    engine::LogCapture log;
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.manager().IconLoaded; }));
    EXPECT_TRUE(log.contains("section 'moregames' lists no picture; skipped", engine::LogLevel::Warning));
    EXPECT_FALSE(log.contains("Error loading"));
    // Four seconds of frames outlast the 3 s page delay, so a page that is still hidden is not
    // merely late.
    f.world.frames(4 * 60);
    EXPECT_FALSE(f.pageShown());
    f.icon().gameObject().setActive(true);
    EXPECT_EQ(f.icon().loadedlink, kStore + "i1");
}

// Covers two ways to fail: an address that answers 404 and one that answers 200 with bytes that
// are no picture. Neither stops the chain, since the good picture between them and the icon
// section are still handled.
TEST(Feed, AFailedPictureLeavesItsSlotEmptyAndIsNeverShown) {
    FeedWorld f;
    f.server.put("/p/bad.png", "<html>not a picture</html>");
    std::string feed =
        gameData(section("moregames", {{"mgImgLink1", f.server.url("/p/missing.png")},
                                       {"mgImgLink2", f.picture("/p/good.png")},
                                       {"mgImgLink3", f.server.url("/p/bad.png")},
                                       {"mgLinkto1", kStore + "1"},
                                       {"mgLinkto2", kStore + "2"},
                                       {"mgLinkto3", kStore + "3"}}) +
                 section("iconpromo", {{"iconimg1", f.server.url("/i/missing.png")}, {"iconLinkto1", kStore + "i1"}}));
    engine::LogCapture log;
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown() && f.manager().IconLoaded; }));
    EXPECT_EQ(f.manager().MgImgList[0], nullptr);
    EXPECT_NE(f.manager().MgImgList[1], nullptr);
    EXPECT_EQ(f.manager().MgImgList[2], nullptr);
    EXPECT_TRUE(log.contains("promotion picture " + f.server.url("/p/missing.png") + " not used: HTTP 404"));
    // The server answered 200 here, so no HTTP status is expected as the reason, only that the
    // picture was refused.
    EXPECT_TRUE(log.contains("promotion picture " + f.server.url("/p/bad.png") + " not used"));
    // However often a page is asked for, only the entry with a picture shows.
    for (int i = 0; i < 20; ++i) {
        // Closing first makes the check below speak for this round and not for a page left open by
        // the previous one.
        f.page().Close();
        f.manager().showadPromo();
        // A quarter of a second is enough for the requested page to appear, without the 3 s delay
        // of the first one.
        f.world.frames(15);
        ASSERT_TRUE(f.pageShown());
        EXPECT_EQ(f.page().url, kStore + "2");
    }
    // No icon has a picture: an icon hides itself.
    f.icon().gameObject().setActive(true);
    EXPECT_FALSE(f.icon().gameObject().activeSelf());
}

TEST(Feed, OfflineTheFeedIsNotFetched) {
    FeedWorld f;
    engine::LogCapture log;
    ASSERT_TRUE(f.open(gameData(""), true, "offline"));
    f.world.frames(10);
    EXPECT_TRUE(log.contains("No Internet Connection to get XML data", engine::LogLevel::Info));
    // Every route of the server counts its requests, so a total of zero covers the feed and all
    // pictures alike.
    EXPECT_EQ(f.server.totalHits(), 0);
}

TEST(Feed, TheSampleFeedOfTheDesktopBuild) {
    FeedWorld f;
    std::string feed;
    // Fills in this server's address for the placeholder, so that entries written with it lead
    // back to this server's sample files.
    ASSERT_TRUE(f.server.sampleFile("feed.xml", feed));
    ASSERT_TRUE(f.open(feed));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown() && f.manager().IconLoaded; }));
    // Its last portrait entry is this game's own.
    ASSERT_TRUE(f.world.runUntil([&] { return f.manager().MgLinkToList.size() == 2; }, 10));
    // Stops before the loop, which would pass without checking anything if the list were empty.
    ASSERT_EQ(f.manager().Iconlist.size(), 3u);
    for (const auto& picture : f.manager().Iconlist) {
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->rect.width, 96);
        EXPECT_EQ(picture->pivot, engine::Vec2(0, 0));
        EXPECT_EQ(picture->pixelsPerUnit, 100);
    }
}

}  // namespace
}  // namespace ads::test
