/*
 * Turns a controller's data into motion on one object. The setters only write values_, and nothing
 * visible happens until the next advance, which for each layer adds time, tests transitions
 * against those values and then poses the object. ready() has to run before values_ or layers_ is
 * indexed, because it builds both for the current controller. The controller is only read here,
 * since other Animators may share it; everything that belongs to one object lives in the Animator.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
// currentState returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;

const char* typeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Trigger: return "trigger";
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Int: return "int";
    }
    return "?";
}
}  // namespace

void Animator::bind(ClassBinder<Animator>& b) {
    b.field("controller", &Animator::controller)
        .doc("the controller (states, parameters, transitions) this animator runs")
        .field("speed", &Animator::speed)
        .doc("playback speed; 1 is as authored")
        .field("unscaledTime", &Animator::unscaledTime)
        .doc("runs on while the time scale is 0 (pause menus)")
        .op("SetTrigger", &Animator::setTriggerOp)
        .doc("sets the named trigger parameter, which the next transition that waits on it consumes")
        .op("ResetTrigger", &Animator::resetTriggerOp)
        .doc("clears the named trigger parameter")
        .op("Play", &Animator::playOp)
        .doc("jumps to the named state and plays it from its start");
}

void Animator::onEnable() {
    if (auto* system = service<AnimatorSystem>()) system->add(*this);
    else warnOnce("Animator on '" + gameObject().path() + "': no AnimatorSystem installed, it will not play");
}

void Animator::onDisable() {
    if (auto* system = service<AnimatorSystem>()) system->remove(*this);
}

// The whole message is the key, so a wrong call repeated every frame logs one line while another
// name logs its own. It is const because the getters warn too, hence the mutable list.
void Animator::warnOnce(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    logWarning(message);
}

// Rebuilds the runtime data when controller is not the one it was built for, so a swapped
// controller starts from its own defaults. values_ runs parallel to controller->parameters and
// layers_ to controller->layers; state -1 marks a layer without states, which advance skips.
bool Animator::ready() const {
    if (!controller) return false;
    if (runtimeFor_ == controller.get()) return true;
    runtimeFor_ = controller.get();
    values_.clear();
    for (const AnimParameter& p : controller->parameters) values_.push_back(p.defaultValue);
    layers_.clear();
    for (const AnimLayer& l : controller->layers) layers_.push_back({l.states.empty() ? -1 : l.defaultState, 0});
    return true;
}

// Gate for the typed setters and getters: gives the index into values_, or -1 after a warning.
// Callers must test for -1 before indexing; a setter then does nothing and a getter answers false
// or 0.
int Animator::parameter(std::string_view name, AnimParamType type, const char* what) const {
    std::string where = "Animator on '" + gameObject().path() + "': ";
    if (!ready()) {
        warnOnce(where + what + "('" + std::string(name) + "') without a controller");
        return -1;
    }
    int i = controller->findParameter(name);
    if (i < 0) {
        warnOnce(where + "no parameter '" + std::string(name) + "'");
        return -1;
    }
    AnimParamType actual = controller->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        warnOnce(where + "parameter '" + std::string(name) + "' is a " + typeName(actual) + ", not a " + typeName(type));
        return -1;
    }
    return i;
}

void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, AnimParamType::Trigger, "setTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimParamType::Trigger, "resetTrigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimParamType::Bool, "setBool"); i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameter(name, AnimParamType::Int, "setInteger"); i >= 0) values_[static_cast<size_t>(i)] = value;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, AnimParamType::Bool, "getBool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, AnimParamType::Int, "getInteger");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}
bool Animator::getTrigger(std::string_view name) const {
    int i = parameter(name, AnimParamType::Trigger, "getTrigger");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
// Asks without a warning and without regard to type, so it suits controllers that may lack the
// name.
bool Animator::hasParameter(std::string_view name) const { return controller && controller->findParameter(name) >= 0; }

void Animator::play(std::string_view state, int layer) {
    std::string where = "Animator on '" + gameObject().path() + "': ";
    if (!ready()) {
        warnOnce(where + "play('" + std::string(state) + "') without a controller");
        return;
    }
    if (layer < 0 || layer >= layerCount()) {
        warnOnce(where + "no layer " + std::to_string(layer));
        return;
    }
    int s = controller->layers[static_cast<size_t>(layer)].findState(state);
    if (s < 0) {
        warnOnce(where + "no state '" + std::string(state) + "' in layer " + std::to_string(layer));
        return;
    }
    // Restarts the state even if it is already the current one. Parameters and set triggers stay
    // as they are, and the object takes the new pose only in the next advance.
    layers_[static_cast<size_t>(layer)] = {s, 0};
}

// Goes through ready(), so a caller that checks its layer against this count also has layers_
// built before indexing it.
int Animator::layerCount() const { return ready() ? static_cast<int>(layers_.size()) : 0; }

const std::string& Animator::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoState;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (ls.state < 0) return kNoState;
    return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].name;
}

float Animator::stateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].time;
}

float Animator::normalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    const LayerState& ls = layers_[static_cast<size_t>(layer)];
    if (ls.state < 0) return 0;
    float length = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].length;
    return length > 0 ? ls.time / length : 1.0f;  // a state without length has always played out
}

void Animator::applyState(const AnimState& state, float time) {
    if (state.tracks.empty()) return;
    // State time keeps growing in a loop and is wrapped only here: with length 2, time 5 samples
    // at 1 when looping and at 2 when not. Length 0 is handled first because fmod by 0 gives NaN.
    float at = state.length <= 0 ? 0 : state.loop ? std::fmod(time, state.length) : std::min(time, state.length);
    Transform& t = transform();
    for (const AnimTrack& track : state.tracks) {
        Vec3 v = track.sample(at);
        // Relative values start from the stored base, not the current pose, so offsets do not pile
        // up: base x 3 with offset 1 is set to 4 at every step.
        switch (track.property) {
            case AnimProperty::Position: t.setLocalPosition(track.relative ? basePosition_ + v : v); break;
            case AnimProperty::Rotation: t.setLocalEulerAngles(track.relative ? baseEuler_ + v : v); break;
            case AnimProperty::Scale: t.setLocalScale(track.relative ? scaleVec(baseScale_, v) : v); break;
        }
    }
}

void Animator::advance(float seconds) {
    if (!ready()) return;
    // Taken once only. After a later enable or a controller swap the pose may already be moved by
    // tracks, and taking it again would shift the base.
    if (!poseTaken_) {
        // The pose relative tracks start from: the object's pose when the Animator first runs.
        const Transform& t = transform();
        basePosition_ = t.localPosition();
        baseEuler_ = t.localEulerAngles();
        baseScale_ = t.localScale();
        poseTaken_ = true;
    }
    for (size_t li = 0; li < layers_.size(); ++li) {
        LayerState& ls = layers_[li];
        if (ls.state < 0) continue;
        const AnimLayer& layer = controller->layers[li];
        // The three factors multiply: 0.1 s at Animator speed 2 and state speed 1.5 adds 0.3 s.
        // This comes before the transitions so that exit times see the current step.
        ls.time += seconds * speed * layer.states[static_cast<size_t>(ls.state)].speed;
        float played = normalizedTime(static_cast<int>(li));

        // Exit time and conditions must all pass. played is not wrapped for loops, so exitTime 2
        // waits for the second play to end.
        auto canFire = [&](const AnimTransition& tr) {
            if (tr.exitTime >= 0 && played + 1e-5f < tr.exitTime) return false;  // slack for summed frame times
            for (const AnimCondition& c : tr.conditions)
                if (!c.holds(values_[static_cast<size_t>(c.parameter)])) return false;
            return true;
        };
        // At most one transition fires per layer and step. The test against the current state
        // keeps an any-state transition with a held bool from restarting its own target every
        // step.
        const AnimTransition* fired = nullptr;
        // Transitions from any state come first, then the current state's own, in file order.
        for (const AnimTransition& tr : layer.transitions)
            if (tr.from == kAnyState && tr.to != ls.state && canFire(tr)) {
                fired = &tr;
                break;
            }
        if (!fired)
            for (const AnimTransition& tr : layer.transitions)
                if (tr.from == ls.state && canFire(tr)) {
                    fired = &tr;
                    break;
                }
        if (fired) {
            // Clears only the triggers the fired transition tested. Layers run in order on shared
            // values, so a trigger used up by layer 0 is no longer set when layer 1 looks in the
            // same step.
            for (const AnimCondition& c : fired->conditions)
                if (c.op == AnimCondition::Op::TriggerSet) values_[static_cast<size_t>(c.parameter)] = 0;
            // Time beyond the exit point is dropped, so the pose set below is the new state's
            // start.
            ls = {fired->to, 0};
        }
        applyState(layer.states[static_cast<size_t>(ls.state)], ls.time);
    }
}

}  // namespace engine
