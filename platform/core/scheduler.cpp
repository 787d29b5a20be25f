/*
 * Runs delayed operation calls and coroutine sequences on behalf of components, driven by the
 * clock in time_. invoke() fills calls_, which runDueCalls() empties as calls fall due. start()
 * runs a sequence to its first wait and stores it; resumeSequences() then steps those whose wait
 * is over. While that pass runs, resuming_ sends new sequences to started_ and makes stop() only
 * mark entries, so sequences_ keeps its size and the running coroutine is not destroyed under
 * itself.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

Scheduler::~Scheduler() { clear(); }

// Coroutine handles do not free their frames, so each one still held is destroyed before the lists
// are emptied.
void Scheduler::clear() {
    for (auto& r : sequences_)
        if (r.handle) r.handle.destroy();
    for (auto& r : started_)
        if (r.handle) r.handle.destroy();
    sequences_.clear();
    started_.clear();
    calls_.clear();
}

double Scheduler::gameTime() const { return time_.time; }
double Scheduler::realTime() const { return time_.unscaledTime; }
int Scheduler::frameCount() const { return time_.frameCount; }

// ---- delayed calls ----

void Scheduler::invoke(Component& target, const std::string& operation, float delay, float repeat) {
    // Checked when the call is scheduled, so a wrong operation name is logged here and not when
    // the call falls due.
    if (!target.classInfo().op(operation)) {
        logError(target.className(), " has no operation '", operation, "' to call later");
        return;
    }
    // A negative delay counts as 0. The order number settles ties between calls due at the same
    // time, and a negative repeat means the call runs once.
    calls_.push_back({Handle<Component>(&target), operation, time_.time + std::max(0.0f, delay), repeat, nextOrder_++});
}

void Scheduler::cancelInvoke(const Component& target, const std::string& operation) {
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.target == &target && c.operation == operation; });
}

void Scheduler::cancelInvoke(const Component& target) {
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.target == &target; });
}

bool Scheduler::isInvoking(const Component& target, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return c.target == &target && c.operation == operation; });
}

void Scheduler::runDueCalls() {
    // Take the due calls out first (one pass, keeping the order of the others): a called
    // operation may schedule or cancel others.
    std::vector<DelayedCall> due;
    // Compacts in place, with `kept` as the next free slot: if the first of three calls is due,
    // the others move to slots 0 and 1 and the tail is erased from 2. Calls whose target is
    // missing are dropped on the way.
    size_t kept = 0;
    for (size_t i = 0; i < calls_.size(); ++i) {
        DelayedCall& c = calls_[i];
        if (c.target.missing()) continue;
        if (c.due <= time_.time + 1e-9) due.push_back(std::move(c));
        else if (kept != i) calls_[kept++] = std::move(c);
        else ++kept;
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
    std::sort(due.begin(), due.end(),
              [](const DelayedCall& a, const DelayedCall& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& call : due) {
        Component* target = call.target.get();
        // Checked again because an operation run earlier in this loop may have destroyed the
        // target.
        if (!target || target->destroyed()) continue;
        if (call.repeat >= 0) {
            // Repeat from the planned time so that the rhythm does not drift with the frame rate.
            DelayedCall next = call;
            // A call due at 2.0 with repeat 0.5 that runs at 2.03 is next due at 2.5, not 2.53.
            // The minimum step keeps a repeat of 0 moving forward. The new call is stored before
            // the operation runs, so the operation can cancel its own repeat.
            next.due = call.due + std::max(call.repeat, 1e-4f);
            next.order = nextOrder_++;
            calls_.push_back(std::move(next));
        }
        callOperation(*target, call.operation);
    }
}

// ---- sequences ----

SequenceId Scheduler::start(Component& runner, Sequence sequence, std::string name) {
    if (!sequence.valid()) return 0;
    if (!runner.gameObject().activeInHierarchy() || runner.destroyed()) {
        logError("sequence '", name.empty() ? "(unnamed)" : name, "' of ", runner.className(), " on '",
                 runner.gameObject().name(), "' not started: the object is inactive");
        return 0;
    }
    Running r;
    r.id = nextId_++;
    r.runner = &runner;
    // From here on the scheduler owns the coroutine and must destroy it through finish() or
    // clear().
    r.handle = sequence.release();
    r.name = std::move(name);
    r.done = std::make_shared<bool>(false);
    r.handle.promise().scheduler = this;
    SequenceId id = r.id;
    // Runs at once up to its first wait, like any started sequence.
    if (!step(r)) {
        finish(r);
        return id;
    }
    // Growing sequences_ during a pass could reallocate it and break the reference that
    // resumeSequences() holds to the entry being stepped.
    if (resuming_) started_.push_back(std::move(r));
    else sequences_.push_back(std::move(r));
    return id;
}

// Returns the child's own done flag, which finish() sets. If the child ended in its first step or
// was refused by start(), no list holds its id and the returned flag is already true.
std::shared_ptr<bool> Scheduler::startChild(Sequence::Handle parent, Sequence child) {
    // The child runs for whoever runs the parent, which is the sequence being resumed now.
    (void)parent;
    Component* runner = stepping_;
    auto done = std::make_shared<bool>(false);
    if (!runner) {
        *done = true;
        return done;
    }
    SequenceId id = start(*runner, std::move(child));
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.id == id) return r.done;
    *done = true;  // it ended at once
    return done;
}

// Returns false when the sequence has ended, normally or by an error. The old wait is cleared
// first so that it cannot carry over. stepping_ is saved and restored because a body may start
// another sequence, which steps inside this one.
bool Scheduler::step(Running& r) {
    r.handle.promise().wait = {};
    Component* outer = stepping_;
    stepping_ = r.runner.get();
    r.handle.resume();
    stepping_ = outer;
    auto& p = r.handle.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            logError("sequence '", r.name, "' stopped by an error: ", e.what());
        } catch (...) {
            logError("sequence '", r.name, "' stopped by an error");
        }
        return false;
    }
    return !r.handle.done();
}

// The null handle marks the entry for removal by the erase_if calls that follow.
void Scheduler::finish(Running& r) {
    if (r.handle) r.handle.destroy();
    r.handle = nullptr;
    if (r.done) *r.done = true;
}

// The small tolerance keeps rounding in the clock from costing an extra frame. An empty condition
// counts as over.
bool Scheduler::waitOver(const Sequence::promise_type& p) const {
    switch (p.wait.kind) {
        case SequenceWait::Kind::None: return true;
        case SequenceWait::Kind::GameTime: return time_.time + 1e-9 >= p.wait.until;
        case SequenceWait::Kind::RealTime: return time_.unscaledTime + 1e-9 >= p.wait.until;
        case SequenceWait::Kind::Frames: return time_.frameCount >= p.wait.frame;
        case SequenceWait::Kind::Condition: return !p.wait.condition || p.wait.condition();
    }
    return true;
}

void Scheduler::resumeSequences() {
    resuming_ = true;
    for (size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        if (r.stopped || !r.handle) continue;
        Component* runner = r.runner.get();
        // An inactive object ends its sequences for good; they do not continue when it is
        // activated again.
        if (!runner || runner->destroyed() || !runner->gameObject().activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        if (!waitOver(r.handle.promise())) continue;
        if (!step(sequences_[i])) sequences_[i].stopped = true;
    }
    resuming_ = false;
    for (auto& r : sequences_)
        if (r.stopped) finish(r);
    std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
    // These already ran to their first wait in start(), so that wait is first checked in the next
    // pass.
    for (auto& r : started_) sequences_.push_back(std::move(r));
    started_.clear();
}

// Outside a pass the sequence is destroyed at once. During a pass it is only marked, since it may
// be the one now running, and resumeSequences() cleans up later.
void Scheduler::stop(SequenceId id) {
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.id == id) r.stopped = true;
    if (!resuming_) {
        for (auto& r : sequences_)
            if (r.stopped) finish(r);
        std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
    }
}

void Scheduler::stop(const Component& runner, const std::string& name) {
    // Ids are gathered first because stop(id) can erase entries from the list being walked.
    std::vector<SequenceId> ids;
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.runner == &runner && r.name == name) ids.push_back(r.id);
    for (SequenceId id : ids) stop(id);
}

void Scheduler::stopAll(const Component& runner) {
    std::vector<SequenceId> ids;
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.runner == &runner) ids.push_back(r.id);
    for (SequenceId id : ids) stop(id);
}

// A sequence marked as stopped counts as not running, even before its coroutine is destroyed.
bool Scheduler::running(SequenceId id) const {
    for (auto* list : {&sequences_, &started_})
        for (auto& r : *list)
            if (r.id == id && !r.stopped && r.handle) return true;
    return false;
}

}  // namespace engine
