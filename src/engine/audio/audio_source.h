#pragma once
// Plays a clip from its scene object. A source with play_on_awake starts when
// its object becomes active in the hierarchy; every source stops when its
// object is deactivated or the source disabled (the AudioSystem sees to both,
// and moves playback on each frame).

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace vm {

// A fresh id for a start of playback, unique in the process.
std::uint64_t next_play_id();

class AudioSource : public Component {
    VM_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    bool play_on_awake = true;
    bool loop = false;
    float volume = 1;  // 0 to 1, before the master volume
    // Playback rate: 1 as recorded, 2 an octave higher and twice as fast.
    // An engine's revs raise it.
    float pitch = 1;

    // Starts the clip from its beginning, also when it is playing already. A
    // source without a clip, or one that is not live (object inactive, source
    // disabled or destroyed), does not play: a warning goes to the log.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    // Seconds into the clip.
    double position() const { return position_; }

    // How many times playback started, and the game time of the last start.
    int play_count() const { return play_count_; }
    double last_start_time() const { return last_start_time_; }
    // Unique to each start of playback in the process (0: never played).
    std::uint64_t play_id() const { return play_id_; }

private:
    friend class AudioSystem;
    bool playing_ = false;
    double position_ = 0;
    int play_count_ = 0;
    std::uint64_t play_id_ = 0;
    double last_start_time_ = -1;
    // Live when the audio system last looked; an explicit play() counts as
    // seen, so that the system does not start the clip a second time.
    bool seen_live_ = false;
};

}  // namespace vm
