// Contacts of the knife's two edges and of the ground: which pieces they act on and what they
// do to them, the progress bar, and the hit sound that does not stack.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "games/soap/audio_manager.h"
#include "games/soap/game_ui.h"
#include "games/soap/ground.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_writer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "tests/games/soap/soap_fixture.h"
#include "tests/games/soap/soap_scene.h"

using games::soap::Ground;

namespace {

// Counts the clips it is asked to play, by path; voices never end on their own.
class CountingBackend final : public engine::AudioBackend {
public:
    explicit CountingBackend(std::map<std::string, int>& plays) : plays_(plays) {}
    engine::VoiceId play(const engine::AudioClip& clip, float, bool) override {
        ++plays_[clip.path];
        return next_++;
    }
    void stop(engine::VoiceId) override {}
    void pause(engine::VoiceId) override {}
    void resume(engine::VoiceId) override {}
    void setVolume(engine::VoiceId, float) override {}
    void setMuted(bool) override {}
    std::optional<bool> sounding(engine::VoiceId) const override { return std::nullopt; }

private:
    std::map<std::string, int>& plays_;
    engine::VoiceId next_ = 1;
};

// A knife whose edges sit at its origin, a kinematic piece, an untagged one and a piece without
// a body, each away from the others; the tests move the knife onto them.
constexpr const char* kEdgeScene = R"(
settings { gravity = (0, -9.81, 0) }
object "Audio" {
    AudioSource { playOnAwake = false }
    AudioManagersoapcutting { hit = "sounds/hit.wav"  levelcomplete = "sounds/hit.wav" }
}
object "Knife" {
    position = (0, 5, 0)
    rotation = (110, 15, 0)
    Rigidbody { isKinematic = true  useGravity = false }
    object "Edges" {
        Knife_Colliders { sharpEdge = @Knife/Edges/Sharp  bluntEdge = @Knife/Edges/Blunt }
        object "Sharp" {
            BoxCollider { isTrigger = true  size = (0.6, 0.06, 0.06) }
            Knife_Sharpe { }
        }
        object "Blunt" {
            active = false
            BoxCollider { size = (0.6, 0.06, 0.3) }
            Knife_Blunt { }
        }
    }
}
object "Piece" {
    tag = "block"
    position = (0, 0, 0)
    BoxCollider { size = (0.2, 0.12, 0.2) }
    Rigidbody { isKinematic = true }
}
object "Untagged" {
    position = (3, 0, 0)
    BoxCollider { size = (0.2, 0.12, 0.2) }
    Rigidbody { isKinematic = true }
}
object "Bodiless" {
    tag = "block"
    position = (-3, 0, 0)
    BoxCollider { size = (0.2, 0.12, 0.2) }
}
object "Loose" {
    tag = "block"
    position = (0, 0, -3)
    BoxCollider { size = (0.2, 0.12, 0.2) }
    Rigidbody { useGravity = false }
}
)";

struct EdgeTest : ::testing::Test {
    std::map<std::string, int> plays;
    soap_test::Fixture fx{
        kEdgeScene, [this](const testing_support::TempContent& content, engine::Engine& e) {
            std::string error;
            content.write("sounds/.keep", "");
            ASSERT_TRUE(engine::writeWav(content.root() + "/sounds/hit.wav", std::vector<float>(4410, 0.1f), 44100, error))
                << error;
            e.addService(std::make_unique<engine::AudioSystem>(e, std::make_unique<CountingBackend>(plays)));
        }};
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(2);
    }
    engine::Rigidbody& body(const char* name) { return *fx.component<engine::Rigidbody>(name); }
    // Puts the knife on an object and gives the physics a few steps to see it.
    void knifeTo(const char* name) {
        fx.object("Knife")->transform().setPosition(fx.object(name)->transform().position());
        fx.frames(4);
    }
};

TEST_F(EdgeTest, SharpEdgeShavesABlockPieceOffUpAndAlittleForward) {
    knifeTo("Piece");
    engine::Rigidbody& piece = body("Piece");
    EXPECT_FALSE(piece.isKinematic);
    EXPECT_EQ(piece.interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(piece.collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    // The jump of 2.7 up and 0.1 forward, less what gravity took since.
    const engine::Vec3 v = piece.velocity();
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    EXPECT_GT(v.y, 2.0f);
    EXPECT_LE(v.y, 2.7f + 1e-3f);
    EXPECT_NEAR(v.z, 0.1f, 0.05f);
    EXPECT_EQ(plays["sounds/hit.wav"], 1);
}

TEST_F(EdgeTest, SharpEdgeLeavesOtherTagsAndBodilessPiecesAlone) {
    knifeTo("Untagged");
    EXPECT_TRUE(body("Untagged").isKinematic);
    knifeTo("Bodiless");
    EXPECT_EQ(fx.object("Bodiless")->transform().position(), engine::Vec3(-3, 0, 0));
    EXPECT_EQ(plays["sounds/hit.wav"], 0);
}

TEST_F(EdgeTest, HitsInQuickSuccessionDoNotStack) {
    auto* audio = games::soap::AudioManagersoapcutting::instance.get();
    ASSERT_NE(audio, nullptr);
    audio->Hit();
    audio->Hit();
    EXPECT_EQ(plays["sounds/hit.wav"], 1);
    fx.frames(12);  // the clip lasts 0.1 s
    audio->Hit();
    EXPECT_EQ(plays["sounds/hit.wav"], 2);
    audio->LevelComplete();
    audio->LevelComplete();  // the win jingle may overlap itself
    EXPECT_EQ(plays["sounds/hit.wav"], 4);
}

TEST_F(EdgeTest, BluntEdgeKnocksALoosePieceAgainstItsForwardDirection) {
    fx.object("Knife/Edges/Sharp")->setActive(false);
    fx.object("Knife/Edges/Blunt")->setActive(true);
    knifeTo("Loose");
    const engine::Vec3 away = -fx.object("Knife/Edges/Blunt")->transform().forward();
    const engine::Vec3 v = body("Loose").velocity();
    EXPECT_GT(v.length(), 40.0f);
    EXPECT_GT(engine::dot(v.normalized(), away), 0.95f);
}

TEST_F(EdgeTest, BluntEdgeDoesNotMoveAPieceStillInItsLayer) {
    fx.object("Knife/Edges/Sharp")->setActive(false);
    fx.object("Knife/Edges/Blunt")->setActive(true);
    knifeTo("Piece");
    EXPECT_TRUE(body("Piece").isKinematic);
    EXPECT_EQ(fx.object("Piece")->transform().position(), engine::Vec3(0, 0, 0));
}

// A soap level whose ground is a trigger volume; the tests drop pieces into it.
struct GroundTest : ::testing::Test {
    soap_test::Fixture fx{soap_test::soapScene(35, 36, true)};
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(2);
    }
    engine::GameObject* drop(const char* tag) {
        engine::GameObject* o = fx.engine().createObject("Drop");
        o->setTag(tag);
        o->transform().setPosition({0, -3, 0});
        o->addComponent<engine::BoxCollider>()->size = {0.2f, 0.12f, 0.2f};
        o->addComponent<engine::Rigidbody>();
        return o;
    }
    // Steps until the handle's object is gone, at most two seconds.
    bool collected(const engine::Handle<engine::GameObject>& piece) {
        for (int i = 0; i < 120 && piece; ++i) fx.frames(1);
        return piece.missing();
    }
    float bar() { return fx.component<engine::UiImage>("Canvas/InGame/Bar")->fillAmount(); }
};

TEST_F(GroundTest, CountsAndRemovesBlockPiecesAndFillsTheBar) {
    fx.component<games::soap::GameUIsoapcutting>("Canvas")->TapToPlay();
    fx.frames(1);
    ASSERT_TRUE(collected(drop("block")));
    ASSERT_TRUE(collected(drop("block")));
    EXPECT_EQ(Ground::instance->soapObjCollected, 2);
    EXPECT_FLOAT_EQ(bar(), 2.0f / 71.0f);

    engine::Handle<engine::GameObject> other = drop("Untagged");
    fx.frames(90);
    EXPECT_FALSE(other.missing());
    EXPECT_EQ(Ground::instance->soapObjCollected, 2);
}

TEST_F(GroundTest, APieceLandingBeforeTheBarIsShownCountsOnceItIs) {
    ASSERT_TRUE(collected(drop("block")));
    EXPECT_EQ(Ground::instance->soapObjCollected, 1);
    EXPECT_FLOAT_EQ(bar(), 0.0f);
    fx.component<games::soap::GameUIsoapcutting>("Canvas")->TapToPlay();
    fx.frames(1);
    EXPECT_FLOAT_EQ(bar(), 1.0f / 71.0f);
}

}  // namespace
