/*
 * Two marks share one timer: the first clears the running figures and notes when each step starts,
 * the second adds the time since then.
 */
#include "app/fixed_step_timer.h"

namespace vm::app {

class FixedStepTimer::Mark : public WorldSystem {
public:
    Mark(FixedStepTimer& timer, bool start) : timer_(timer), start_(start) {}
    void frame_begin(World&) override {
        if (start_) timer_.current_ = {};
    }
    void fixed_step(World&, double) override {
        if (start_) {
            timer_.began_ = Clock::now();
            return;
        }
        ++timer_.current_.steps;
        timer_.current_.microseconds +=
            std::chrono::duration<double, std::micro>(Clock::now() - timer_.began_).count();
    }
    void frame_end(World&) override {
        // Published only at the frame's end, so readers see whole frames, whether they held no
        // step or several.
        if (!start_) timer_.last_ = timer_.current_;
    }

private:
    FixedStepTimer& timer_;
    bool start_;
};

FixedStepTimer::FixedStepTimer()
    : start_(std::make_shared<Mark>(*this, true)), stop_(std::make_shared<Mark>(*this, false)) {}

}  // namespace vm::app
