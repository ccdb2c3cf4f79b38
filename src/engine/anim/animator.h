#pragma once
// A state animator: plays named states. Disabled, it holds its object as it is.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace vm {

class Animator : public Component {
    VM_COMPONENT(Animator)
public:
    // The states this animator knows; playing any other is a warning in the log.
    std::vector<std::string> states;

    void play(const std::string& state);
    // The state last played, or "" when none has been.
    const std::string& last_state() const { return last_state_; }
    // Game time at which the last state began, in seconds.
    double state_started_at() const { return started_at_; }

private:
    std::string last_state_;
    double started_at_ = 0;
};

}  // namespace vm
