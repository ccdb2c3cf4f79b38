#pragma once
// Times the physics of each frame for the developer overlay: one system
// placed before the physics systems and one after; their fixed steps mark
// the start and the end of each physics step.

#include <chrono>
#include <memory>

#include "engine/core/world_system.h"

namespace vm::app {

class FixedStepTimer {
public:
    struct Figures {
        int steps = 0;            // fixed steps in the last frame
        double microseconds = 0;  // spent in them
    };
    // The two systems, to be added around the physics systems.
    std::shared_ptr<WorldSystem> start() const { return start_; }
    std::shared_ptr<WorldSystem> stop() const { return stop_; }
    const Figures& last_frame() const { return last_; }

    FixedStepTimer();

private:
    class Mark;
    using Clock = std::chrono::steady_clock;
    std::shared_ptr<WorldSystem> start_, stop_;
    Clock::time_point began_;
    Figures current_, last_;
};

}  // namespace vm::app
