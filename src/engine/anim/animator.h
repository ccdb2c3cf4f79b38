#pragma once
// A state animator: plays named states, each a clip that moves what the
// animator's object holds (a widget's scale, opacity and offset, or a 3D
// object's position and turn). It runs on game time, so a headless run
// animates exactly as a windowed one.
//
// The animator system evaluates every animator in play once a frame, before
// drawing. An animator that comes into play (its object shown, or the
// animator enabled) starts its entry state, if it has one. Disabled, it holds
// its object as it is: the pose stays where it was.

#include <map>
#include <string>
#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/core/behaviour.h"

namespace vm {

class Animator : public Component {
    VM_COMPONENT(Animator)
public:
    // The states this animator knows; playing any other is a warning in the log.
    std::vector<std::string> states;
    // Played whenever the animator comes into play; empty: none.
    std::string entry_state;

    // Gives `state` its motion (adding the state if it is new). A state
    // without a clip holds the rest pose.
    void set_clip(const std::string& state, AnimClip clip);
    const AnimClip* clip(const std::string& state) const;

    void play(const std::string& state);
    // The state last played, or "" when none has been.
    const std::string& last_state() const { return last_state_; }
    // Game time at which the last state began, in seconds.
    double state_started_at() const { return started_at_; }

    // Where the current state has put the object, as of the last update.
    const AnimPose& pose() const { return pose_; }
    // Evaluates the current state at game time `now` and moves a 3D object
    // that its clip moves. The animator system calls this once a frame.
    void update(double now);

private:
    void apply_to_transform(const AnimClip& clip);

    std::map<std::string, AnimClip> clips_;
    std::string last_state_;
    double started_at_ = 0;
    AnimPose pose_;
    // Where a 3D object stood before any clip moved it.
    bool rest_taken_ = false;
    Vec3 rest_position_{0, 0, 0};
    Quat rest_rotation_{1, 0, 0, 0};
};

}  // namespace vm
