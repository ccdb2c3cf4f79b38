#pragma once
// A clip player for simple looping or one-shot motions (a walker's gait, a
// swinging sign). Unlike the Animator it has no states: one clip plays or it
// does not.

#include <string>

#include "engine/core/behaviour.h"

namespace vm {

class Animation : public Component {
    VM_COMPONENT(Animation)
public:
    std::string clip;       // the clip's name, for the renderer and messages
    float clip_length = 1;  // seconds
    bool loop = true;

    // Plays the clip from its beginning.
    void play();
    // Stops and rewinds the clip.
    void stop();
    // A one-shot clip stops playing once clip_length seconds of game time have passed.
    bool is_playing() const;
    // Seconds into the clip, 0 when stopped.
    double time() const;

private:
    double now() const;

    bool playing_ = false;
    double started_at_ = 0;  // game time
};

}  // namespace vm
