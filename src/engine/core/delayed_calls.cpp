#include "engine/core/delayed_calls.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace vm {

namespace {
// Game time is summed from frame times; allow for the rounding of that sum
// so that a call 0.1 s away runs in the sixth frame of 1/60 s, not the seventh.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void DelayedCalls::schedule(Behaviour& target, const Operation& op, double due, double interval) {
    calls_.push_back({target.handle_as<Behaviour>(), &op, due, interval, next_seq_++});
}

void DelayedCalls::cancel(const Behaviour& target, std::string_view operation) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.target.get() == &target && c.op->name == operation;
    });
    // The calls of the phase that is running stay in place, so that the walk
    // over them keeps its position: those still to run are marked and
    // skipped; those that already ran are done and unaffected.
    for (Call& c : due_)
        if (c.target.get() == &target && c.op->name == operation) c.cancelled = true;
}

void DelayedCalls::drop_dead() {
    std::erase_if(calls_, [](const Call& c) { return !c.target.alive(); });
}

void DelayedCalls::run_due(World& world, double now) {
    due_.clear();
    auto is_due = [&](const Call& c) { return c.due <= now + kTimeEpsilon; };
    for (auto& c : calls_)
        if (is_due(c)) due_.push_back(c);
    if (due_.empty()) return;
    std::erase_if(calls_, is_due);
    std::stable_sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Index loop: a call may cancel later ones, which marks them in due_.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].cancelled) continue;
        Call call = due_[i];
        Behaviour* target = call.target.get();
        if (!target) continue;
        if (call.interval >= 0) {
            // The next run is timed from when this one was due, not from the
            // frame it ran in, so a repeating call does not drift.
            Call again = call;
            again.due = std::max(call.due + call.interval, call.due + 1e-9);
            again.seq = next_seq_++;
            calls_.push_back(again);
        }
        world.dispatch(*target, call.op->name, [&] { call.op->call(*target, 0); });
    }
    due_.clear();
}

}  // namespace vm
