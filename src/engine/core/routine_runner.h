#pragma once
// The routines of the world, each owned by a behaviour through a handle: a
// routine whose owner is gone is destroyed without being resumed.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace vm {

class Behaviour;
class World;

class RoutineRunner {
public:
    void add(Behaviour& owner, Routine routine, std::uint64_t frame, double now);
    // Resumes routines whose wait is over: the seconds have passed or a new
    // frame has begun (never in the frame in which they last suspended).
    void run(World& world, std::uint64_t frame, double now);
    // Resumes routines waiting for the end of this frame.
    void run_end_of_frame(World& world, std::uint64_t frame, double now);
    std::size_t active() const { return routines_.size(); }
    void drop_dead();

private:
    struct Entry {
        Handle<Behaviour> owner;
        Routine routine;
        std::uint64_t suspended_frame;
        double resume_at;
    };
    void step(World& world, Entry& e, std::uint64_t frame, double now);
    void settle_wait(Entry& e, std::uint64_t frame, double now);
    std::vector<Entry> routines_;
    std::vector<Entry> adding_;
    bool running_ = false;
};

}  // namespace vm
