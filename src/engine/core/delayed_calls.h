#pragma once
// Pending delayed calls of the world. Each names its target operation and
// holds a handle to the behaviour, so a call whose behaviour is gone (its
// scene left, its object destroyed) is simply dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace vm {

class Behaviour;
struct Operation;
class World;

class DelayedCalls {
public:
    void schedule(Behaviour& target, const Operation& op, double due, double interval);
    // Drops the pending calls of `operation` on `target`, including those due
    // in the phase that is running but not run yet.
    void cancel(const Behaviour& target, std::string_view operation);
    // Runs every call due at `now` that was pending when the phase began, in
    // order of due time; calls scheduled meanwhile wait for the next phase.
    // Repeating calls are rescheduled after they run.
    void run_due(World& world, double now);
    std::size_t pending() const { return calls_.size(); }
    void drop_dead();

private:
    struct Call {
        Handle<Behaviour> target;
        const Operation* op;
        double due;
        double interval;  // < 0: runs once
        std::uint64_t seq;
        bool cancelled = false;  // cancelled while its phase was running
    };
    std::vector<Call> calls_;
    std::vector<Call> due_;
    std::uint64_t next_seq_ = 0;
};

}  // namespace vm
