/*
 * Turns a text script into pointer, key and touch events queued on Input. parse checks each line
 * in full and splits the steps into two sorted lists, one by time and one by frame, each with its
 * own cursor. Once per frame poll finishes what earlier steps left open, a tap's release or a
 * running drag, and then plays the steps that have come due. It relies on parse for argument
 * counts and formats and does not check them again.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// strtod must stop at the end of the string or at a single final '%': "50%" passes, "50%x" and
// "12px" do not.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && (*end == '\0' || (*end == '%' && end[1] == '\0'));
}

size_t argCount(const std::string& verb) {
    if (verb == "down" || verb == "move" || verb == "tap") return 2;
    if (verb == "up") return 0;
    if (verb == "drag") return 5;
    if (verb == "key" || verb == "keydown" || verb == "keyup") return 1;
    if (verb == "touch") return 4;
    // The largest size_t marks an unknown verb, as 0 is a valid count for "up".
    return static_cast<size_t>(-1);
}
}  // namespace

bool ScriptedInput::parse(const std::string& text, const std::string& fileName, std::string& error) {
    steps_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The comment is cut before the line is split, so it may follow the arguments; a line left
        // blank is skipped but still counted in lineNo.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string at;
        if (!(words >> at)) continue;
        Step s;
        s.line = lineNo;
        auto fail = [&](const std::string& message) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + message;
            return false;
        };
        // A leading 'f' selects the frame clock: "f120" sets frame to 120 and leaves time at -1,
        // while "0.5" sets time and leaves frame at -1.
        if (at[0] == 'f') {
            if (!isNumber(at.substr(1))) return fail("expected a frame number after 'f', found '" + at + "'");
            s.frame = std::atoi(at.c_str() + 1);
        } else {
            if (!isNumber(at)) return fail("expected a time in seconds or f<frame>, found '" + at + "'");
            s.time = std::strtod(at.c_str(), nullptr);
        }
        if (!(words >> s.verb)) return fail("missing event after the time");
        std::string a;
        while (words >> a) s.args.push_back(a);
        size_t want = argCount(s.verb);
        if (want == static_cast<size_t>(-1)) return fail("unknown event '" + s.verb + "'");
        if (s.args.size() != want)
            return fail("'" + s.verb + "' takes " + std::to_string(want) + " arguments, found " + std::to_string(s.args.size()));
        if (s.verb == "touch") {
            const std::string& phase = s.args[1];
            if (phase != "began" && phase != "moved" && phase != "ended" && phase != "canceled")
                return fail("touch phase must be began, moved, ended or canceled");
        }
        for (size_t i = 0; i < s.args.size(); ++i) {
            // Key names and the touch phase are the only arguments taken as text.
            bool numeric = s.verb != "key" && s.verb != "keydown" && s.verb != "keyup" && !(s.verb == "touch" && i == 1);
            if (numeric && !isNumber(s.args[i])) return fail("expected a number, found '" + s.args[i] + "'");
        }
        steps_.push_back(std::move(s));
    }
    // Steps given by frame and by time each keep their own order; within each, by when.
    std::vector<Step> byTime, byFrame;
    // The sign of frame tells the two kinds apart. With both lists sorted, poll needs to look only
    // at the head of each.
    for (auto& st : steps_) (st.frame >= 0 ? byFrame : byTime).push_back(std::move(st));
    std::stable_sort(byTime.begin(), byTime.end(), [](const Step& a, const Step& b) { return a.time < b.time; });
    std::stable_sort(byFrame.begin(), byFrame.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    steps_ = std::move(byTime);
    frameSteps_ = std::move(byFrame);
    nextFrameStep_ = 0;
    return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), path, error);
}

// A step falling between two frames fires on the first frame at or after it. The 1e-9 slack
// absorbs rounding: a clock at 0.9999999999 already makes a step at 1.0 due.
bool ScriptedInput::due(const Step& s, const Engine& engine) const {
    if (s.frame >= 0) return engine.time().frameCount >= s.frame;
    return engine.time().realTime + 1e-9 >= s.time;
}

// Percentages are taken of the width for x and of the height for y: "50%" on a screen 800 wide
// gives 400. Plain numbers are pixels.
Vec2 ScriptedInput::point(const Engine& engine, const std::string& x, const std::string& y) const {
    auto coord = [](const std::string& v, int size) {
        float f = static_cast<float>(std::strtod(v.c_str(), nullptr));
        return v.back() == '%' ? f / 100.0f * static_cast<float>(size) : f;
    };
    return {coord(x, engine.screen().width), coord(y, engine.screen().height)};
}

void ScriptedInput::poll(Engine& engine, Input& input) {
    // The release comes before this frame's new steps, so a tap due now starts after the previous
    // one has ended.
    if (tapRelease_) {
        input.pointerUp(tapAt_);
        tapRelease_ = false;
    }
    if (dragging_) {
        // A drag of (270, 400) to (270, 100) over 0.5 s, 0.25 s in, has t = 0.5 and moves to (270,
        // 250). Zero duration jumps straight to the end, and the clamp makes a late frame land
        // exactly on dragTo.
        double t = dragDuration > 0 ? (engine.time().realTime - dragStart) / dragDuration : 1.0;
        t = std::clamp(t, 0.0, 1.0);
        input.pointerMove(dragFrom + (dragTo - dragFrom) * static_cast<float>(t));
        if (t >= 1.0) dragging_ = false;
    }
    // Plays every due step in this one frame, so a slow frame skips none. Due time steps go before
    // due frame steps.
    for (;;) {
        const Step* next = nullptr;
        if (next_ < steps_.size() && due(steps_[next_], engine)) next = &steps_[next_++];
        else if (nextFrameStep_ < frameSteps_.size() && due(frameSteps_[nextFrameStep_], engine))
            next = &frameSteps_[nextFrameStep_++];
        if (!next) break;
        const Step& s = *next;
        // Indexing a is valid because parse has matched the argument count to the verb.
        const auto& a = s.args;
        if (s.verb == "down") input.pointerDown(point(engine, a[0], a[1]));
        else if (s.verb == "move") input.pointerMove(point(engine, a[0], a[1]));
        else if (s.verb == "up") input.pointerUp();
        else if (s.verb == "tap") {
            tapAt_ = point(engine, a[0], a[1]);
            input.pointerDown(tapAt_);
            tapRelease_ = true;
        } else if (s.verb == "drag") {
            dragFrom = point(engine, a[0], a[1]);
            dragTo = point(engine, a[2], a[3]);
            dragDuration = std::strtod(a[4].c_str(), nullptr);
            // Measured from the actual start, not from s.time, so a late frame does not shorten
            // the drag, and steps given by frame work too.
            dragStart = engine.time().realTime;
            dragging_ = true;
            // Only moves are sent, never a press, so a "down" must come earlier for the drag to
            // count as held. The next poll makes the first advance.
            input.pointerMove(dragFrom);
        } else if (s.verb == "key") input.tapKey(a[0]);
        else if (s.verb == "keydown") input.keyDown(a[0]);
        else if (s.verb == "keyup") input.keyUp(a[0]);
        else if (s.verb == "touch") {
            InputEvent e;
            e.fingerId = std::atoi(a[0].c_str());
            e.position = point(engine, a[2], a[3]);
            const std::string& phase = a[1];
            // The last branch can only be "canceled", since parse rejects other phases.
            e.kind = phase == "began"   ? InputEvent::Kind::TouchBegan
                     : phase == "moved" ? InputEvent::Kind::TouchMoved
                     : phase == "ended" ? InputEvent::Kind::TouchEnded
                                        : InputEvent::Kind::TouchCanceled;
            input.queue(e);
        }
    }
}

}  // namespace engine
