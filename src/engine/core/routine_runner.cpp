/*
 * Advances coroutines one step at a time, whenever the wait they last asked for is over. A routine
 * takes its first step inside add and joins the list only if it is still suspended; the two run
 * passes later resume those that are due. A routine that ends gives up its coroutine at once, but
 * its entry stays until drop_dead, so a pass does not erase from the list it is walking.
 */
#include "engine/core/routine_runner.h"

#include <exception>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace vm {

namespace {
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void RoutineRunner::add(Behaviour& owner, Routine routine, std::uint64_t frame, double now) {
    if (!routine.valid()) return;
    Entry e{owner.handle_as<Behaviour>(), std::move(routine), frame, now};
    // A routine runs at once up to its first wait, like a plain call.
    step(owner.world_or_throw(), e, frame, now);
    // During a pass the entry goes to adding_, since growing routines_ could move the entries
    // under the loop.
    if (e.routine.done()) return;
    (running_ ? adding_ : routines_).push_back(std::move(e));
}

void RoutineRunner::step(World& world, Entry& e, std::uint64_t frame, double now) {
    Behaviour* owner = e.owner.get();
    if (!owner) {
        e.routine.reset();
        return;
    }
    auto& promise = e.routine.promise();
    promise.wait = RoutineWait::None;
    e.routine.resume();
    if (promise.error) {
        // Taken out of the promise and rethrown inside dispatch, which receives the owner with it.
        std::exception_ptr error = std::exchange(promise.error, nullptr);
        world.dispatch(*owner, "routine", [&] { std::rethrow_exception(error); });
        e.routine.reset();
        return;
    }
    if (e.routine.done()) {
        e.routine.reset();
        return;
    }
    settle_wait(e, frame, now);
}

void RoutineRunner::settle_wait(Entry& e, std::uint64_t frame, double now) {
    e.suspended_frame = frame;
    const auto& promise = e.routine.promise();
    // A wait of 1.5 at time 10 resumes at 11.5; other waits get the current time.
    e.resume_at = promise.wait == RoutineWait::Seconds ? now + promise.wait_seconds : now;
}

void RoutineRunner::run(World& world, std::uint64_t frame, double now) {
    running_ = true;
    for (auto& e : routines_) {
        if (!e.routine.valid()) continue;
        RoutineWait wait = e.routine.promise().wait;
        // Suspended in frame 7 means resumed in frame 8 at the earliest, even after
        // wait_seconds(0).
        if (wait == RoutineWait::EndOfFrame || e.suspended_frame >= frame) continue;
        if (wait == RoutineWait::Seconds && e.resume_at > now + kTimeEpsilon) continue;
        step(world, e, frame, now);
    }
    running_ = false;
    drop_dead();
}

void RoutineRunner::run_end_of_frame(World& world, std::uint64_t frame, double now) {
    running_ = true;
    for (auto& e : routines_) {
        if (!e.routine.valid()) continue;
        // No frame check here: a routine that suspended earlier in this same frame is due now.
        if (e.routine.promise().wait != RoutineWait::EndOfFrame) continue;
        step(world, e, frame, now);
    }
    running_ = false;
    drop_dead();
}

void RoutineRunner::drop_dead() {
    std::erase_if(routines_, [](const Entry& e) { return !e.routine.valid() || !e.owner.alive(); });
    for (auto& e : adding_)
        routines_.push_back(std::move(e));
    adding_.clear();
}

}  // namespace vm
