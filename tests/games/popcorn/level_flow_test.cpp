// The level flow: what the screen shows at the start, the bar's fill rate, the win and its one
// award, the fail on the third fallen piece, and the ways out with the keys they write.
#include <map>

#include "games/popcorn/spawner.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/games/popcorn/popcorn_fixture.h"

using popcorn_test::PopcornFixture;
namespace keys = shell::keys;

namespace {

// Plays a small popcorn level and watches its flow object from the opening to the win, the fail or
// the way out. A test fills the stored map first, since open() calls beforeOpen() once the session
// and its store exist but before the scene is opened. It then steps frames and acts on the flow
// directly, setting the bar, calling fall() or naming an operation, with no real pieces or
// contacts involved. Results are read from the panels, the recorded sounds, the active scene and
// the settings store.
struct LevelFlowTest : PopcornFixture {
    std::map<std::string, int> stored;  // keys written before the level opens
    void beforeOpen() override {
        for (const auto& [key, value] : stored) store().SetInt(key, value);
    }
    void openLevel(float frameTime = 1.0f / 60.0f) {
        open(std::string(popcorn_test::kLevelFlow) + popcorn_test::kSpawner, "", frameTime);
        // One frame, so that the level's objects have started before a test looks at them.
        frames();
    }
    engine::UiImage& bar() { return *find("Bar")->getComponent<engine::UiImage>(); }
    std::string label(const std::string& path) { return find(path)->getComponent<engine::Text>()->text(); }
    bool pouring() { return find("Spawner")->getComponent<games::popcorn::Spawner>()->createpopcorn; }
    int coins() { return store().GetInt(keys::TotalCoins, 0); }
    // One more piece on the ground, counted as the ground counts it.
    void fall() {
        // The count goes up before the call and is passed along as well, so the field and the
        // argument agree.
        flow().Popcornfallcount += 1;
        flow().fallpopcorn(flow().Popcornfallcount);
    }
};

}  // namespace

TEST_F(LevelFlowTest, TheStartShowsTheStoredNumbersAndASignPicture) {
    stored = {{keys::Score, 7}, {keys::NextLevel, 8}, {keys::TotalCoins, 250}};
    openLevel();
    EXPECT_EQ(label("LevelLabel"), "7");
    EXPECT_EQ(label("NextLabel"), "8");
    EXPECT_EQ(label("WinCoins"), "250");
    EXPECT_EQ(label("FailCoins"), "250");
    const auto& sign = find("Sign")->getComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign == flow().vehicletextImages[0] || sign == flow().vehicletextImages[1]);
    // No PCnumber is stored here, and a missing one counts as 1.
    EXPECT_EQ(flow().PC_num, 1);
    EXPECT_FALSE(flow().startfill);
}

TEST_F(LevelFlowTest, TheBarFillsInAbout2Point7SecondsAt60FramesAnd3Point9At30) {
    const struct {
        float frameTime;
        int frames;
    } cases[] = {{1.0f / 60.0f, 162}, {1.0f / 30.0f, 117}};
    // 162 frames at 1/60 s are 2.7 s, and 117 at 1/30 s are 3.9 s. The fill is therefore neither a
    // fixed step per frame, which would give equal counts, nor proportional to time, which would
    // give 81 frames at the slower rate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        openLevel(c.frameTime);
        flow().startfill = true;
        int n = 0;
        // The exact comparison relies on the fill ending at 1.0 precisely. The limit of 1000
        // frames turns a bar that never fills into a failed count instead of an endless loop.
        while (bar().fillAmount() != 1.0f && n < 1000) {
            frames();
            ++n;
        }
        EXPECT_EQ(n, c.frames);
    }
}

TEST_F(LevelFlowTest, AFullBarWinsOnceASecondLater) {
    stored = {{keys::TotalCoins, 50}};
    openLevel();
    // Filling the bar by hand skips the marks and the filling time. The next frame notices the
    // full bar and the award follows a second later, so 1.1 s is enough to see it.
    bar().setFillAmount(1);
    frames();
    EXPECT_TRUE(flow().testlevelcomplete);
    EXPECT_FALSE(shown("Complete"));
    seconds(1.1f);
    EXPECT_TRUE(shown("Complete"));
    // The win adds 100 to the 50 coins stored before the level opened.
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(label("WinCoins"), "150");
    EXPECT_FALSE(shown("Hold") || shown("Skip") || shown("Retry"));
    EXPECT_FALSE(pouring());
    EXPECT_EQ(playsOf("sounds/win.wav"), 1);
    // The bar is still full during these seconds, so an award scheduled again on a later frame
    // would show up as 250 coins or more.
    seconds(3);
    EXPECT_EQ(coins(), 150) << "the award happens once";
}

TEST_F(LevelFlowTest, AThirdFallenPieceFailsTheLevelAndCancelsAPendingAward) {
    openLevel();
    flow().startfill = true;
    for (int fallen = 1; fallen <= 2; ++fallen) {
        fall();
        frames();
        // Slots are numbered from 0, so the first fallen piece lights Slot0 and the second Slot1.
        EXPECT_TRUE(shown("Fallen/Slot" + std::to_string(fallen - 1) + "/Shown"));
        EXPECT_FALSE(shown("Fail"));
    }
    const float before = bar().fillAmount();
    frames(10);
    EXPECT_GT(bar().fillAmount(), before) << "one or two fallen pieces do not stop the fill";

    // The bar is full; the third piece lands within the second before the award.
    flow().startfill = false;
    bar().setFillAmount(1);
    frames();
    ASSERT_TRUE(flow().testlevelcomplete);
    fall();
    // Checked without stepping a frame: the fail panel opens within the call that reports the
    // third piece.
    EXPECT_TRUE(shown("Fail"));
    EXPECT_FALSE(shown("Fallen/Slot2/Shown")) << "no indicators once the bar is past 0.95";
    EXPECT_FALSE(pouring());
    EXPECT_EQ(playsOf("sounds/fail.wav"), 1);
    // Longer than the one second the award waits, so an award that was not cancelled would have
    // arrived by now.
    seconds(2);
    EXPECT_FALSE(shown("Complete"));
    EXPECT_EQ(coins(), 0);

    fall();
    // The sound count stands for the whole fail step: a second run of it would play the clip
    // again.
    EXPECT_EQ(playsOf("sounds/fail.wav"), 1) << "a fourth piece changes nothing";
}

TEST_F(LevelFlowTest, NextAndSkipAdvanceTheCounterWithItsWrap) {
    const struct {
        int stored;  // -1: not stored
        // A missing number counts as 1 and leads to 2. After 5, the last of the PC scenes, the
        // counter returns to 1.
        int next;
    } cases[] = {{-1, 2}, {3, 4}, {5, 1}};
    for (const char* way : {"onNextButtonOPress", "onSkipButton"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way) + " from " + std::to_string(c.stored));
            // Assigned anew for each case, so that the PCnumber added for one case does not remain
            // for the next.
            stored = {{keys::Score, 7}, {keys::NextLevel, 8}};
            if (c.stored >= 0) stored[keys::PCnumber] = c.stored;
            openLevel();
            engine::callOperation(flow(), way);
            // The scene change is looked for only after a frame has run.
            frames();
            EXPECT_EQ(store().GetInt(keys::PCnumber, 0), c.next);
            EXPECT_EQ(engine().scenes().activeName(), "PC" + std::to_string(c.next));
            EXPECT_EQ(store().GetInt(keys::Score, 0), 8);
            EXPECT_EQ(store().GetInt(keys::NextLevel, 0), 9);
        }
}

TEST_F(LevelFlowTest, RetryAndHomeChangeNoKey) {
    const struct {
        const char* component;
        const char* operation;
        const char* opens;
    } cases[] = {{"IngameUi", "onretrybuttonpress", "Level"},
                 {"IngameUi", "homebuttonpress", "MainMenu"},
                 {"ingame", "ingameretry", "Level"},
                 {"ingame", "ingamehome", "MainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        stored = {{keys::Score, 3}, {keys::NextLevel, 4}, {keys::PCnumber, 3}, {keys::TotalCoins, 90}};
        openLevel();
        // Retry opens a scene of the same name, so the name alone cannot show that anything
        // happened. The handle to the old flow object going missing does.
        const engine::Handle<games::popcorn::IngameUi> before = games::popcorn::IngameUi::instance;
        // The two components sit on the same object and offer different operations, so the one to
        // call is found by its class name.
        for (const auto& component : find("Flow")->components())
            if (component->className() == c.component) engine::callOperation(*component, c.operation);
        frames();
        EXPECT_EQ(engine().scenes().activeName(), c.opens);
        EXPECT_TRUE(before.missing()) << "the level was opened again (or left)";
        // With -1 as the default, a deleted key fails here just as a changed one does.
        for (const auto& [key, value] : stored) EXPECT_EQ(store().GetInt(key, -1), value) << key;
    }
}

TEST_F(LevelFlowTest, DoubleRewardMarksTheRewardAndDisablesItselfWithoutCoins) {
    stored = {{keys::TotalCoins, 40}};
    openLevel();
    flow().Adss();
    EXPECT_EQ(store().GetString(keys::Rewarded, ""), "Double");
    EXPECT_FALSE(find("Double")->getComponent<engine::Button>()->interactable);
    EXPECT_EQ(coins(), 40);
}

TEST_F(LevelFlowTest, AdvertsAreAskedForAtTheLevelsMoments) {
    engine::LogCapture quiet;  // the simulated SDK reports requests made before it is initialised
    auto adverts = [&](const std::string& what) {
        // Without an advert service the list is empty and each count is 0, so the checks below
        // fail cleanly instead of following a null pointer.
        auto texts = engine().service<engine::AdSdk>()
                         ? static_cast<engine::SimulatedAdSdk*>(engine().service<engine::AdSdk>())->callTexts()
                         : std::vector<std::string>{};
        return static_cast<int>(std::count(texts.begin(), texts.end(), what));
    };
    auto openWithFacade = [&] {
        // The advert object comes ahead of the level in the scene text. Each call opens a new
        // session, so the recorded requests start from none.
        open(std::string("object \"Ads\" { AdService { } }\n") + popcorn_test::kLevelFlow + popcorn_test::kSpawner);
        frames();
    };
    openWithFacade();
    EXPECT_EQ(adverts("showBanner"), 1) << "the banner on the first frame";
    flow().Adss();
    EXPECT_EQ(adverts("showRewardedVideo"), 1) << "the double reward";
    bar().setFillAmount(1);
    seconds(1.1f);
    EXPECT_EQ(adverts("showInterstitial"), 1) << "the complete panel";
    flow().onSkipButton();
    // The count runs on within a session: one request for the double reward and one for the skip.
    EXPECT_EQ(adverts("showRewardedVideo"), 2) << "skip";

    for (const char* way : {"onretrybuttonpress", "homebuttonpress"}) {
        SCOPED_TRACE(way);
        // A fresh level for each way out, so that exactly one interstitial belongs to the
        // operation called.
        openWithFacade();
        engine::callOperation(flow(), way);
        EXPECT_EQ(adverts("showInterstitial"), 1);
    }
}
