#pragma once
// Plays an AnimatorController on its object: per layer one state at a time, whose tracks set the
// object's local position, rotation (Euler) and scale; transitions move between states when
// their conditions hold. Stepped by the AnimatorSystem in afterUpdate; a disabled Animator, or
// one on a hidden object, does nothing.
//
// Parameters: a trigger stays set until a transition that tests it fires (which clears it) or
// resetTrigger. Names the controller does not declare give one warning line per name and
// Animator, and are otherwise ignored.
//
//   Animator { controller = "anims/hero.anim.json" }
//   anim->setTrigger("Dance");  anim->setBool("Sad", true);  anim->play("Win");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;  // runs on while the time scale is 0 (pause menus)

    static void bind(ClassBinder<Animator>& b);

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool getTrigger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Starts a state of a layer from its beginning.
    void play(std::string_view state, int layer = 0);
    // "" when there is no controller or no such layer.
    const std::string& currentState(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const { return currentState(layer) == state; }
    float stateTime(int layer = 0) const;       // seconds since the state began
    float normalizedTime(int layer = 0) const;  // shares of the state's length (1 = one play)
    int layerCount() const;

    // Moves every layer on by `seconds` (times the speeds), fires transitions, poses the object.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0;
    };
    // Sets up parameters and layers for the controller the first time it is used.
    bool ready() const;
    int parameter(std::string_view name, AnimParamType type, const char* what) const;
    void warnOnce(const std::string& message) const;
    void applyState(const AnimState& state, float time);
    void setTriggerOp(const std::string& name) { setTrigger(name); }
    void resetTriggerOp(const std::string& name) { resetTrigger(name); }
    void playOp(const std::string& state) { play(state); }

    mutable const AnimatorController* runtimeFor_ = nullptr;
    mutable std::vector<int> values_;
    mutable std::vector<LayerState> layers_;
    mutable std::vector<std::string> warned_;
    bool poseTaken_ = false;
    Vec3 basePosition_, baseEuler_, baseScale_{1, 1, 1};
};

}  // namespace engine
