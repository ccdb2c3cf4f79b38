#pragma once
// Plays one clip through the audio source on its own object: at the start
// of the scene or once `waitTime` has passed, then either never again (the
// behaviour removes itself) or every `loopWaitTime` seconds.
//
//   playOnAwake  loopCheck  plays
//   set          clear      once, at the start
//   set          set        at the start, then once both waitTime and
//                           loopWaitTime have passed, then every loopWaitTime
//   clear        clear      once, when waitTime has passed
//   clear        set        when waitTime has passed, then every loopWaitTime

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace vm::scenery {

class SoundPlayTime : public Behaviour {
    VM_BEHAVIOUR(SoundPlayTime)
public:
    bool playOnAwake = false;
    bool loopCheck = false;
    float waitTime = 1;  // seconds of game time
    float loopWaitTime = 0;
    AudioClipRef sound01;

    void start() override;
    void update() override;

private:
    // The source looked up at the start; MissingComponent when there was none.
    AudioSource& source() const;
    // Restarts sound01 on the audio source.
    void play_clip();

    float timer = 0;     // seconds since the scene started
    float loopTime = 0;  // seconds to the next timed play
    Handle<AudioSource> audioSource;
};

}  // namespace vm::scenery
