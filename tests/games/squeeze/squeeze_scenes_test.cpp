// The shipped squeezer and pop toys, played from a fresh store by a small bot: every object of
// "Plumora3D" squeezed through Next and back to the first, then every bubble of the pop-it
// board popped on both faces with the board turned between, and the other toys pressed.
#include <gtest/gtest.h>

#include "games/squeeze/object_squeezer.h"
#include "games/squeeze/on_click_buttons.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "games/squeeze/balloon_board.h"
#include "shell/keys.h"
#include "tests/games/squeeze/shipped_play.h"

namespace {

using games::squeeze::ObjectSqueezer;
using games::squeeze::RotateMainObject_Tolvek;

// Reads blend shape 0, the one that shows how far a toy is pressed. The object must carry a
// skinned mesh renderer, as the result is used without a null check.
float weightOf(const engine::GameObject& o) { return o.getComponent<engine::SkinnedMeshRenderer>()->getBlendShapeWeight(0); }

struct SqueezeScenes : toy_test::ShippedPlay {};

TEST_F(SqueezeScenes, TheBotSqueezesEveryObjectThroughNextAndComesBackToTheFirst) {
    launch();
    tap("Canvas/Games/Squeezer");
    ASSERT_TRUE(until([&] { return active() == shell::scenes::Plumora3D; }, 1));
    // The scene is active by now; one more step lets it run a frame before its objects are looked
    // up.
    steps(1);
    const char* objects[] = {"Squishy Ball", "Slime Cube", "Jelly Donut", "Star Plush", "Peanut", "Squishy Ball"};
    // Rounds 0 to 4 squeeze the five objects. Round 5 only checks that the first object is back,
    // then leaves the loop before pressing anything.
    for (int round = 0; round <= 5; ++round) {
        SCOPED_TRACE(objects[round]);
        // Looked up again in each round, because Next opens the scene anew and the squeezer of the
        // round before is gone.
        ObjectSqueezer* squeezer = engine().findObjectOfType<ObjectSqueezer>();
        ASSERT_NE(squeezer, nullptr);
        ASSERT_TRUE(squeezer->objectMeshRenderer);
        EXPECT_EQ(squeezer->objectMeshRenderer->gameObject().name(), objects[round]);
        EXPECT_EQ(engine().find("Objects")->getComponentsInChildren<engine::SkinnedMeshRenderer>().size(), 1u)
            << "only the object of the stored index is shown";
        if (round == 5) break;

        session->input().pointerDown({270, 520});
        // Holds the pointer down until the panel appears, which covers both the squeeze and the
        // delay before the panel. A hold of four seconds without it fails the test.
        ASSERT_TRUE(until([&] { return engine().find("Canvas/Complete") != nullptr; }, 4));
        session->input().pointerUp({270, 520});
        steps(1);
        EXPECT_GE(squeezer->handMeshRenderer->getBlendShapeWeight(0), 90);
        EXPECT_GE(squeezer->objectMeshRenderer->getBlendShapeWeight(0), 90);
        for (const auto& effect : squeezer->particle) EXPECT_GE(effect->getBlendShapeWeight(0), 90);
        EXPECT_NE(engine().find("Confetti"), nullptr);

        // The scene keeps its name when it opens again, so the name cannot show the change. The
        // handle can: it reports the old squeezer as missing, where a raw pointer would dangle.
        engine::Handle<ObjectSqueezer> before = squeezer;
        tap("Canvas/Complete/Next");
        ASSERT_TRUE(until([&] { return before.missing(); }, 1)) << "Next opens the scene again";
        steps(1);
        // The stored index is already the next object's: 1 after round 0, and 0 after round 4,
        // where the remainder wraps it.
        EXPECT_EQ(store().GetInt(shell::keys::SqueezedObject, -1), (round + 1) % 5);
    }
    tap("Canvas/Home");
    EXPECT_TRUE(until([&] { return active() == shell::scenes::MainMenu; }, 1));
}

TEST_F(SqueezeScenes, TheBotPopsEveryBubbleTurnsTheBoardAndPlaysTheOtherToys) {
    launch();
    tap("Canvas/Games/Pop Toys");
    ASSERT_TRUE(until([&] { return active() == "Pop Toys"; }, 1));
    steps(1);
    RotateMainObject_Tolvek* board = RotateMainObject_Tolvek::instance.get();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->frontBlend.size(), 16u);

    // Taps all bubbles of the face first and waits once at the end. The earlier ones sink while
    // the later ones are tapped, so ten steps are enough for the last. The point tapped is moved
    // 0.3 towards the camera, in front of the board.
    auto popFace = [&](const std::vector<engine::Handle<engine::GameObject>>& face) {
        for (const auto& bubble : face) tapObject(*bubble, {}, 0.3f);
        steps(10);
        for (const auto& bubble : face) {
            EXPECT_FLOAT_EQ(weightOf(*bubble), 90) << bubble->path();
            EXPECT_FALSE(bubble->getComponent<engine::BoxCollider>()->enabled());
        }
    };
    // `yaw` is only the angle expected afterwards. The button decides the direction, so the calls
    // have to alternate between 180 and 0.
    auto turnOver = [&](float yaw) {
        tap("Canvas/Pop It Page/Turn Over");
        seconds(RotateMainObject_Tolvek::kTurnSeconds + 0.1f);
        EXPECT_NEAR(engine::deltaAngle(board->yaw(), yaw), 0, 0.01f);
    };
    // Takes the face that has just come round to the camera. After the second turn these are the
    // front bubbles, which popFace left at 90 with their colliders off, so both must have been
    // restored.
    auto allBack = [&](const std::vector<engine::Handle<engine::GameObject>>& face) {
        for (const auto& bubble : face) {
            EXPECT_FLOAT_EQ(weightOf(*bubble), 0) << bubble->path();
            EXPECT_TRUE(bubble->getComponent<engine::BoxCollider>()->enabled());
        }
    };
    popFace(board->frontBlend);
    turnOver(180);
    allBack(board->backBlend);
    popFace(board->backBlend);
    turnOver(0);
    allBack(board->frontBlend);

    // The puddings: each pressed for good by a tap.
    tap("Canvas/Tabs/Puddings Tab");
    for (int k = 1; k <= 3; ++k) {
        engine::GameObject* pudding = engine().find("Puddings/Pudding" + std::to_string(k));
        ASSERT_NE(pudding, nullptr);
        // The point is in the pudding's own space, above its origin and towards the camera, so its
        // place in the scene follows the pudding's transform.
        tapObject(*pudding, {0, 0.65f, -1});
    }
    // The puddings go on sinking after the tap. The wait lets the last one reach 120, deeper than
    // the 90 of a pop-it bubble.
    seconds(0.3f);
    for (int k = 1; k <= 3; ++k) EXPECT_GE(weightOf(*engine().find("Puddings/Pudding" + std::to_string(k))), 120);

    // The corn: a swipe to the left turns it.
    tap("Canvas/Tabs/Corn Tab");
    engine::Vec2 at{400, 480};
    session->input().pointerDown(at);
    steps(1);
    // Ten moves of 12 pixels take the pointer from x = 400 to 280. A step after each lets the corn
    // see a drag spread over frames and not a single jump.
    for (int i = 0; i < 10; ++i) {
        at = at + engine::Vec2{-12, 0};
        session->input().pointerMove(at);
        steps(1);
    }
    session->input().pointerUp(at);
    steps(1);
    // Takes the size of the angle only, so the check asks for more than a quarter turn and leaves
    // the direction open.
    EXPECT_GT(std::fabs(engine::deltaAngle(engine().find("Corn")->transform().eulerAngles().y, 0)), 90);

    // The press board: a lamp, a toggle, the knob, a butterfly and every balloon.
    tap("Canvas/Tabs/Press Board Tab");
    // Uses EXPECT because the ASSERT macros work only in functions returning void. A missing item
    // is therefore reported and then returned as null, which is why the balloon loop below adds
    // its own ASSERT.
    auto item = [&](const std::string& name) {
        engine::GameObject* o = engine().find("Press Board/" + name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    };
    tapObject(*item("1"), {0, 0, -0.1f});
    EXPECT_NE(engine().find("Press Board/1/Light"), nullptr) << "the lamp is lit";
    tapObject(*item("b1"), {0, 0, -0.1f});
    EXPECT_TRUE(item("b1")->getComponent<games::squeeze::OnClickButtons>()->on);
    tapObject(*item("b5"), {0, 0, -0.2f});
    EXPECT_EQ(item("b5")->getComponent<engine::Animator>()->currentState(), "b5");
    tapObject(*item("Butter1"));
    EXPECT_EQ(item("Butter1")->getComponent<engine::SpriteRenderer>()->sprite, games::squeeze::BalloonBoard::instance->pop);
    for (int i = 1; i <= 4; ++i) {
        engine::GameObject* balloon = item("Balloons/Ballon" + std::to_string(i));
        ASSERT_NE(balloon, nullptr);
        tapObject(*balloon, {0, 0.25f, 0});
        // A hidden object is not found by its path, so null here means the balloon has gone from
        // view.
        EXPECT_EQ(engine().find("Press Board/Balloons/Ballon" + std::to_string(i)), nullptr) << "popped";
    }
    // Balloons 1 to 4 were popped by the loop above and Ballon5 was not tapped. After the wait all
    // five have to be found.
    seconds(2.1f);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(item("Balloons/Ballon" + std::to_string(i)), nullptr) << "back again";
}

}  // namespace
