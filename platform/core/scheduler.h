#pragma once
// Delayed calls of operations by name, and the sequences that components run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace engine {

class Component;
struct Time;

class Scheduler final : public SequenceScheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() override;

    // Delayed calls (game time).
    void invoke(Component& target, const std::string& operation, float delay, float repeat = -1);
    void cancelInvoke(const Component& target, const std::string& operation);
    void cancelInvoke(const Component& target);
    bool isInvoking(const Component& target, const std::string& operation) const;
    // Runs the calls that are due, in order of due time, then of scheduling.
    void runDueCalls();

    // Sequences.
    SequenceId start(Component& runner, Sequence sequence, std::string name = {});
    void stop(SequenceId id);
    void stop(const Component& runner, const std::string& name);
    void stopAll(const Component& runner);
    // Resumes every sequence whose wait is over; drops those whose runner is gone or inactive.
    void resumeSequences();
    bool running(SequenceId id) const;
    int sequenceCount() const { return static_cast<int>(sequences_.size()); }
    void clear();

    // SequenceScheduler
    double gameTime() const override;
    double realTime() const override;
    int frameCount() const override;
    std::shared_ptr<bool> startChild(Sequence::Handle parent, Sequence child) override;

private:
    struct DelayedCall {
        Handle<Component> target;
        std::string operation;
        double due;
        float repeat;
        std::uint64_t order;
    };
    struct Running {
        SequenceId id;
        Handle<Component> runner;
        Sequence::Handle handle;
        std::string name;
        std::shared_ptr<bool> done;
        bool stopped = false;
    };
    bool step(Running& r);  // resumes once; false when the sequence has ended
    bool waitOver(const Sequence::promise_type& p) const;
    void finish(Running& r);

    const Time& time_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Running> sequences_;
    SequenceId nextId_ = 1;
    bool resuming_ = false;
    Component* stepping_ = nullptr;  // runner of the sequence being resumed
    std::vector<Running> started_;   // started while resuming; joined afterwards
};

}  // namespace engine
