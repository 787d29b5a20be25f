/*
 * Turns the text of a controller file into data linked by indexes, and answers what an Animator
 * asks of it: a track's value at a time, whether a condition holds, which index a name has.
 * parseAnimatorController sends a Reader down through parameters, layers, states, tracks and
 * transitions. Parameters come before layers, and states before transitions, because names become
 * indexes as they are read. The Animator then uses those indexes without checking them again, so
 * the checks made while reading must stay. A step that finds a mistake returns false, which ends
 * the reading.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Looks for the first key later than time and blends from the key before it: keys at 0 s with x =
// 0 and at 2 s with x = 10 give t = 0.25 and x = 2.5 at 0.5 s. A time equal to an inner key moves
// on to the next pair, where t is 0. A track without keys gives a default Vec3.
Vec3 AnimTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& b = keys[i];
        if (time < b.time) {
            const AnimKey& a = keys[i - 1];
            float t = (time - a.time) / (b.time - a.time);
            return lerpUnclamped(a.value, b.value, t);
        }
    }
    return keys.back().value;
}

// current is the parameter's entry in the Animator's values, with a bool held as 0 or 1.
// TriggerSet ignores value.
bool AnimCondition::holds(int current) const {
    switch (op) {
        case Op::TriggerSet: return current != 0;
        case Op::Equal: return current == value;
        case Op::NotEqual: return current != value;
        case Op::Greater: return current > value;
        case Op::Less: return current < value;
        case Op::GreaterEqual: return current >= value;
        case Op::LessEqual: return current <= value;
    }
    return false;
}

int AnimLayer::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Collects the first error with the place it was found ("layer 'Base', state 'Idle': ...").
struct Reader {
    std::string error;
    // Places entered so far, outermost first. A reader pops its own entry only on success; after a
    // failure the entries stay, which does not matter because reading stops there.
    std::vector<std::string> where;

    // Always returns false, so a reader can report and leave in one statement. Later calls do not
    // replace the first message.
    bool fail(const std::string& message) {
        if (error.empty()) {
            for (const auto& w : where) error += w + ": ";
            error += message;
        }
        return false;
    }
    // A missing key counts as success and leaves out untouched, so the default already in the
    // caller's variable stands; boolean and optional text work the same way. The contains test
    // must come first, because nlohmann's const operator[] is undefined for an absent key.
    bool number(const Json& j, const char* key, float& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) return fail(std::string("'") + key + "' must be a number");
        out = j[key].get<float>();
        return true;
    }
    bool boolean(const Json& j, const char* key, bool& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) return fail(std::string("'") + key + "' must be true or false");
        out = j[key].get<bool>();
        return true;
    }
    bool text(const Json& j, const char* key, std::string& out, bool required) {
        if (!j.contains(key)) return required ? fail(std::string("'") + key + "' is missing") : true;
        if (!j[key].is_string()) return fail(std::string("'") + key + "' must be a string");
        out = j[key].get<std::string>();
        return true;
    }
    // Points out into the parsed document, or at a shared empty list when the key is absent, so
    // callers loop without a null check. The pointer into the document is good only while root in
    // parseAnimatorController lives.
    bool array(const Json& j, const char* key, const Json*& out) {
        static const Json empty = Json::array();
        out = &empty;
        if (!j.contains(key)) return true;
        if (!j[key].is_array()) return fail(std::string("'") + key + "' must be a list");
        out = &j[key];
        return true;
    }

    bool vec3(const Json& j, Vec3& out) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return fail("a value must be a list of three numbers");
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }

    bool parameters(const Json& root, AnimatorController& c) {
        const Json* list;
        if (!array(root, "parameters", list)) return false;
        for (const Json& p : *list) {
            if (!p.is_object()) return fail("a parameter must be an object");
            AnimParameter param;
            std::string type;
            if (!text(p, "name", param.name, true) || !text(p, "type", type, true)) return false;
            if (c.findParameter(param.name) >= 0) return fail("parameter '" + param.name + "' is declared twice");
            if (type == "trigger") param.type = AnimParamType::Trigger;
            else if (type == "bool") param.type = AnimParamType::Bool;
            else if (type == "int") param.type = AnimParamType::Int;
            else return fail("parameter '" + param.name + "': type must be trigger, bool or int, not '" + type + "'");
            // A default must match the type: 1 for a bool, 1.5 for an int and any default on a
            // trigger end in the last branch and are refused.
            if (p.contains("default")) {
                const Json& d = p["default"];
                if (param.type == AnimParamType::Bool && d.is_boolean()) param.defaultValue = d.get<bool>() ? 1 : 0;
                else if (param.type == AnimParamType::Int && d.is_number_integer()) param.defaultValue = d.get<int>();
                else return fail("parameter '" + param.name + "': bad default");
            }
            c.parameters.push_back(std::move(param));
        }
        return true;
    }

    bool track(const Json& j, AnimTrack& t) {
        if (!j.is_object()) return fail("a track must be an object");
        std::string property;
        if (!text(j, "property", property, true) || !boolean(j, "relative", t.relative)) return false;
        if (property == "position") t.property = AnimProperty::Position;
        else if (property == "rotation") t.property = AnimProperty::Rotation;
        else if (property == "scale") t.property = AnimProperty::Scale;
        else return fail("property must be position, rotation or scale, not '" + property + "'");
        const Json* keys;
        if (!array(j, "keys", keys)) return false;
        // state reads keys.back() of each finished track, so an empty one must not get through.
        if (keys->empty()) return fail("a track needs at least one key");
        for (const Json& k : *keys) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return fail("a key is [time, [x, y, z]]");
            AnimKey key;
            key.time = k[0].get<float>();
            if (!vec3(k[1], key.value)) return false;
            if (key.time < 0) return fail("key times cannot be negative");
            // sample stops at the first later key, so it relies on this order. Equal times are
            // refused too; a sudden jump needs two close keys, such as 0.5 and 0.51.
            if (!t.keys.empty() && key.time <= t.keys.back().time) return fail("keys must be in increasing time order");
            t.keys.push_back(key);
        }
        return true;
    }

    bool state(const Json& j, AnimState& s) {
        if (!j.is_object()) return fail("a state must be an object");
        if (!text(j, "name", s.name, true)) return false;
        where.push_back("state '" + s.name + "'");
        // Stands for "not given", so an explicit 0 still counts, while a negative number in the
        // file acts as if absent.
        float length = -1;
        if (!boolean(j, "loop", s.loop) || !number(j, "speed", s.speed) || !number(j, "length", length)) return false;
        const Json* tracks;
        if (!array(j, "tracks", tracks)) return false;
        for (size_t i = 0; i < tracks->size(); ++i) {
            where.push_back("track " + std::to_string(i + 1));
            AnimTrack t;
            if (!track((*tracks)[i], t)) return false;
            where.pop_back();
            s.length = std::max(s.length, t.keys.back().time);
            s.tracks.push_back(std::move(t));
        }
        // Tracks ending at 0.5 s and 1.2 s make a length of 1.2 by themselves. A given length
        // replaces that in both directions: 2 holds the last keys longer, 0.8 ends the state
        // before the longer track does.
        if (length >= 0) s.length = length;
        where.pop_back();
        return true;
    }

    // Accepts a bare name (trigger set, or bool true), a name after "!" (bool false) or a
    // comparison. The name is resolved to an index here, so c must already hold its parameters.
    bool condition(const std::string& textIn, const AnimatorController& c, AnimCondition& out) {
        auto trim = [](std::string s) {
            size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        std::string text = trim(textIn);
        // Two-character operators stand first because the first match wins: with ">" ahead of
        // ">=", "Level >= 2" would split into "Level" and "= 2", and the number would be refused.
        static const std::pair<const char*, AnimCondition::Op> ops[] = {
            {"==", AnimCondition::Op::Equal},     {"!=", AnimCondition::Op::NotEqual}, {">=", AnimCondition::Op::GreaterEqual},
            {"<=", AnimCondition::Op::LessEqual}, {">", AnimCondition::Op::Greater},   {"<", AnimCondition::Op::Less},
        };
        std::string name = text, valueText;
        bool compare = false, negate = false;
        for (const auto& [sym, op] : ops) {
            size_t at = text.find(sym);
            if (at == std::string::npos) continue;
            name = trim(text.substr(0, at));
            valueText = trim(text.substr(at + std::string(sym).size()));
            out.op = op;
            compare = true;
            break;
        }
        // Only looked at when no operator was found. "!Sad" leaves the name "Sad" and is stored
        // below as Equal to 0.
        if (!compare && !name.empty() && name[0] == '!') {
            negate = true;
            name = trim(name.substr(1));
        }
        int p = c.findParameter(name);
        if (p < 0) return fail("condition '" + text + "': no parameter '" + name + "'");
        out.parameter = p;
        AnimParamType type = c.parameters[static_cast<size_t>(p)].type;
        if (!compare) {
            if (type == AnimParamType::Trigger && !negate) out.op = AnimCondition::Op::TriggerSet;
            else if (type == AnimParamType::Bool) {
                out.op = AnimCondition::Op::Equal;
                out.value = negate ? 0 : 1;
            } else return fail("condition '" + text + "': an int parameter needs a comparison, a trigger cannot be negated");
            return true;
        }
        if (type == AnimParamType::Trigger) return fail("condition '" + text + "': a trigger is written by its name alone");
        if (type == AnimParamType::Bool) {
            // "Sad != true" is kept as NotEqual with value 1; the ordering operators are refused
            // for a bool.
            bool eqOp = out.op == AnimCondition::Op::Equal || out.op == AnimCondition::Op::NotEqual;
            if (!eqOp || (valueText != "true" && valueText != "false"))
                return fail("condition '" + text + "': a bool compares with == or != to true or false");
            out.value = valueText == "true" ? 1 : 0;
            return true;
        }
        char* end = nullptr;
        long v = std::strtol(valueText.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "2x" leaves end on "x" and is
        // refused. Empty text has to be tested separately, since there end already points at the
        // terminator.
        if (valueText.empty() || *end != '\0') return fail("condition '" + text + "': '" + valueText + "' is not a whole number");
        out.value = static_cast<int>(v);
        return true;
    }

    bool transition(const Json& j, const AnimatorController& c, AnimLayer& layer) {
        if (!j.is_object()) return fail("a transition must be an object");
        AnimTransition t;
        std::string from, to;
        if (!text(j, "from", from, true) || !text(j, "to", to, true) || !number(j, "exitTime", t.exitTime)) return false;
        where.push_back("transition " + from + " -> " + to);
        // "*" needs no lookup, as from already starts out as kAnyState.
        if (from != "*") {
            t.from = layer.findState(from);
            // findState's "not found" is -1, the same number as kAnyState; without this test a
            // misspelled state name would turn into a transition from any state.
            if (t.from < 0) return fail("no state '" + from + "'");
        }
        t.to = layer.findState(to);
        if (t.to < 0) return fail("no state '" + to + "'");
        const Json* when;
        if (!array(j, "when", when)) return false;
        for (const Json& w : *when) {
            if (!w.is_string()) return fail("a condition is a string such as \"Jump\", \"!Sad\" or \"Level > 2\"");
            AnimCondition cond;
            if (!condition(w.get<std::string>(), c, cond)) return false;
            t.conditions.push_back(cond);
        }
        // With neither, the transition could fire at every step its from state is current.
        if (t.conditions.empty() && t.exitTime < 0) return fail("needs a condition or an exit time");
        where.pop_back();
        // Appending keeps the file's order, which is the priority the Animator goes by.
        layer.transitions.push_back(std::move(t));
        return true;
    }

    // States are read in full before the default and the transitions, which both look them up by
    // name; a transition may therefore name any state of its layer, wherever it stands in the
    // list.
    bool layer(const Json& j, const AnimatorController& c, AnimLayer& l) {
        if (!j.is_object()) return fail("a layer must be an object");
        if (!text(j, "name", l.name, false)) return false;
        where.push_back("layer '" + l.name + "'");
        const Json* states;
        if (!array(j, "states", states)) return false;
        if (states->empty()) return fail("a layer needs at least one state");
        for (const Json& sj : *states) {
            AnimState s;
            if (!state(sj, s)) return false;
            // Tested before the push, so the search covers only the earlier states and does not
            // find the new one itself.
            if (l.findState(s.name) >= 0) return fail("state '" + s.name + "' is declared twice");
            l.states.push_back(std::move(s));
        }
        std::string def;
        if (!text(j, "default", def, false)) return false;
        // Without a default, defaultState stays 0, the first state, which exists because an empty
        // list was refused above.
        if (!def.empty()) {
            l.defaultState = l.findState(def);
            if (l.defaultState < 0) return fail("default state '" + def + "' is not declared");
        }
        const Json* transitions;
        if (!array(j, "transitions", transitions)) return false;
        for (const Json& tj : *transitions)
            if (!transition(tj, c, l)) return false;
        where.pop_back();
        return true;
    }
};

}  // namespace

bool parseAnimatorController(std::string_view json, const std::string& source, AnimatorController& out, std::string& error) {
    // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        error = source + ": not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = source + ": the top level must be an object";
        return false;
    }
    // Everything is built in this local and moved to out at the very end, which is what leaves out
    // unchanged after a failure.
    AnimatorController c;
    c.source = source;
    Reader r;
    bool ok = r.parameters(root, c);
    // Once "layers" is present, states at the top level are not read.
    if (ok && root.contains("layers")) {
        const Json* layers;
        ok = r.array(root, "layers", layers);
        for (size_t i = 0; ok && i < layers->size(); ++i) {
            AnimLayer l;
            // Set before reading, so a layer without a name keeps its index for messages: the
            // first is "Layer 0".
            l.name = "Layer " + std::to_string(i);
            ok = r.layer((*layers)[i], c, l);
            if (ok) c.layers.push_back(std::move(l));
        }
        if (ok && c.layers.empty()) ok = r.fail("'layers' is empty");
    } else if (ok) {
        AnimLayer l;  // a file with one layer may put its states at the top level
        l.name = "Base";
        ok = r.layer(root, c, l);
        if (ok) c.layers.push_back(std::move(l));
    }
    if (!ok) {
        error = source + ": " + r.error;
        return false;
    }
    out = std::move(c);
    return true;
}

}  // namespace engine
