// Bodies that rest on a pile (Rigidbody::setRestsOnPile): settled ones sleep while new ones land
// on the pile, and they wake as soon as what holds them up wakes, moves or goes.
#include <algorithm>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// The same pour runs twice and only the flag differs, so the first run shows what the flag changes
// in the second.
TEST_F(PhysicsTest, SettledBodiesOfAGrowingPileRestWhileNewOnesLand) {
    for (bool rests : {false, true}) {
        GameObject* bin = object("Bin", {0, 0, 0});
        box("Floor", {0, -0.5f, 0}, {4, 1, 4}, bin);
        std::vector<Rigidbody*> pieces;
        // Three seconds of one small ball a step, dropped a little apart onto one spot.
        for (int i = 0; i < 150; ++i) {
            Rigidbody* rb = ball("Piece", {0.05f * static_cast<float>(i % 5 - 2), 1.5f, 0.05f * static_cast<float>(i % 3 - 1)}, 0.1f);
            rb->mass = 0.02f;
            rb->sleepThreshold = 1;
            rb->setRestsOnPile(rests);
            pieces.push_back(rb);
            steps(1);
        }
        int asleep = 0;
        // Starts above the drop height of 1.5, so the first piece replaces it.
        float lowest = 10;
        for (Rigidbody* rb : pieces) {
            asleep += rb->isSleeping();
            lowest = std::min(lowest, rb->position().y);
        }
        if (rests) {
            EXPECT_GT(asleep, 50) << "the first pieces rest while the pour goes on";
        } else {
            EXPECT_EQ(asleep, 0) << "Bullet keeps the whole pile awake";
        }
        // The floor's top is at y = 0 and a ball of radius 0.1 lies on it with its centre at 0.1,
        // which leaves 0.05 for sinking in.
        EXPECT_GT(lowest, 0.05f) << "nothing went through the floor or the resting pieces";
        // The floor goes with the bin as its child. The pieces have no parent and are destroyed
        // one by one.
        engine->destroy(bin);
        for (Rigidbody* rb : pieces) engine->destroy(&rb->gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, ARestingBodyWakesWhenWhatHoldsItUpWakesMovesOrGoes) {
    // What a case may change or check. The pointers do not own anything, and bottom is null once a
    // case has destroyed it.
    struct Stack {
        GameObject* holder;
        BoxCollider* floor;
        Rigidbody* bottom;
        Rigidbody* top;
    };
    struct Case {
        const char* name;
        // Runs once on the sleeping stack and may run steps of its own, as the sweeper does.
        std::function<void(Stack&)> change;
        std::function<void(Stack&)> check;  // a second later
    };
    const Case cases[] = {
        {"the body under it goes",
         [this](Stack& s) {
             engine->destroy(&s.bottom->gameObject());
             s.bottom = nullptr;
         },
         [](Stack& s) { EXPECT_NEAR(s.top->position().y, 0.5f, 0.05f) << "fell onto the floor"; }},
        {"the floor drops",
         [](Stack& s) { s.floor->transform().setPosition({0, -2.5f, 0}); },
         [](Stack& s) {
             // The floor's top drops from 0 to -2, so a stack that has landed again stands at -1.5
             // and -0.5.
             EXPECT_LT(s.bottom->position().y, -1.0f);
             EXPECT_LT(s.top->position().y, 0.0f);
         }},
        {"the body under it is pushed away",
         [](Stack& s) { s.bottom->addForce({8, 0, 0}, ForceMode::VelocityChange); },
         [](Stack& s) {
             EXPECT_GT(s.bottom->position().x, 1.5f) << "the push moved it: it has its mass again";
             EXPECT_NEAR(s.top->position().y, 0.5f, 0.05f) << "the top one fell onto the floor";
         }},
        {"a kinematic body sweeps the stack",
         [this](Stack&) {
             GameObject* o = object("Sweeper", {-3, 1, 0});
             // Two units high and centred at y = 1, so it covers both boxes of the stack.
             o->addComponent<BoxCollider>()->size = {1, 2, 1};
             auto* sweeper = o->addComponent<Rigidbody>();
             sweeper->isKinematic = true;
             // The last target is x = -3 + 2.5 = -0.5, which puts the leading face at 0. The
             // stack's near face was at -0.5, so the boxes have to give way by about half a unit.
             for (int i = 1; i <= 25; ++i) {
                 sweeper->movePosition({-3 + 0.1f * static_cast<float>(i), 1, 0});
                 steps(1);
             }
         },
         [](Stack& s) { EXPECT_GT(s.bottom->position().x, 0.3f) << "pushed along"; }},
        {"the holder of the whole stack moves",
         [](Stack& s) { s.holder->transform().setPosition({3, 0, 0}); },
         [](Stack& s) {
             EXPECT_NEAR(s.bottom->position().x, 3.0f, 0.01f);
             EXPECT_NEAR(s.top->position().y, 1.5f, 0.01f) << "carried along";
             EXPECT_TRUE(s.top->isSleeping()) << "still at rest";
         }},
        {"a body lands on top",
         [this](Stack&) { ball("Lander", {0, 4, 0}, 0.3f); },
         [](Stack& s) {
             // The tolerance is tight because a resting body that woke and took the blow would
             // shift a little.
             EXPECT_NEAR(s.top->position().y, 1.5f, 1e-4f) << "the resting one held it without moving";
             EXPECT_TRUE(s.bottom->isSleeping());
         }},
    };
    for (const Case& c : cases) {
        Stack s{};
        s.holder = object("Holder", {0, 0, 0});
        s.floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20}, s.holder);
        // Loops over the addresses of the two pointers so that the body can fill them in. The
        // boxes start exactly touching, with centres at 0.5 and 1.5 above the floor's top at 0.
        for (Rigidbody** rb : {&s.bottom, &s.top}) {
            GameObject* o = object(rb == &s.bottom ? "Bottom" : "Top", {0, rb == &s.bottom ? 0.5f : 1.5f, 0}, s.holder);
            o->addComponent<BoxCollider>()->size = {1, 1, 1};
            *rb = o->addComponent<Rigidbody>();
            (*rb)->setRestsOnPile(true);
        }
        // Both must be asleep at the same moment, for the change has to meet a stack that is fully
        // at rest. The limit of 300 steps keeps a stack that never settles from hanging the test.
        for (int i = 0; i < 300 && !(s.bottom->isSleeping() && s.top->isSleeping()); ++i) steps(1);
        ASSERT_TRUE(s.bottom->isSleeping() && s.top->isSleeping()) << c.name;
        c.change(s);
        steps(50);
        c.check(s);
        // The pointers are collected first so that nothing is destroyed while roots() is being
        // walked. Going by the roots also catches the sweeper and the lander, which are not under
        // the holder.
        std::vector<GameObject*> all;
        for (const auto& root : engine->roots()) all.push_back(root.get());
        for (GameObject* o : all) engine->destroy(o);
        steps(1);
    }
}

}  // namespace
}  // namespace physics_test
