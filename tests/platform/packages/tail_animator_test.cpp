// A bone chain lags behind its moving root, settles back to its rest pose, and stops when
// switched off.
#include <gtest/gtest.h>

#include "platform/packages/bones/tail_animator.h"
#include "platform/packages/rope/rope_components.h"

using namespace engine;

namespace {

TEST(TailAnimatorTest, ChainLagsSettlesAndStopsWhenSwitchedOff) {
    registerRopeComponents();
    Engine engine;
    GameObject* root = engine.createObject("Band");
    GameObject* parent = root;
    std::vector<GameObject*> bones;
    for (int i = 0; i < 4; ++i) {
        GameObject* b = engine.createObject("Bone" + std::to_string(i), parent);
        b->setTag("Bone");
        b->transform().setLocalPosition({0, -0.5f, 0});
        bones.push_back(b);
        parent = b;
    }
    auto* tail = root->addComponent<TailAnimator>();
    tail->gravity = {};
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(tail->boneCount(), 4);
    Vec3 restTip = bones.back()->transform().position() - root->transform().position();

    // A quick move sideways: the tip trails behind.
    for (int i = 0; i < 10; ++i) {
        root->transform().setPosition(root->transform().position() + Vec3{0.2f, 0, 0});
        engine.frame(1.0f / 60.0f);
    }
    Vec3 lag = bones.back()->transform().position() - root->transform().position();
    EXPECT_LT(lag.x, restTip.x - 0.1f) << "the tip lags behind the motion";
    EXPECT_NEAR(distance(bones[0]->transform().position(), root->transform().position()), 0.5f, 1e-3f);

    for (int i = 0; i < 600; ++i) engine.frame(1.0f / 60.0f);
    Vec3 settled = bones.back()->transform().position() - root->transform().position();
    EXPECT_NEAR(distance(settled, restTip), 0.0f, 0.02f);

    tail->setEnabled(false);
    Vec3 frozen = bones.back()->transform().position();
    Vec3 shift{-2, 0, 0};
    root->transform().setPosition(root->transform().position() + shift);
    engine.frame(1.0f / 60.0f);
    // Switched off, the chain only moves along with its parents, never on its own.
    EXPECT_NEAR(distance(bones.back()->transform().position(), frozen + shift), 0.0f, 1e-3f);
}

}  // namespace
