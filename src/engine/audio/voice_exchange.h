#pragma once
// Hands the voices that play from the game's thread to the audio thread
// without a lock, and hands clips the mixer is done with back.
//
// Voices: three lists take turns, one being written by the game, one being
// read by the mixer, one waiting; an atomic index says which waits and
// whether it is newer than the mixer's. The game publishes once a frame,
// the mixer takes the newest list at the start of each buffer and keeps
// mixing from the one it holds until a newer comes. Neither ever waits for
// the other, and a list is never written while it is read.
//
// Clips: a clip must not be freed on the audio thread (a free can take a
// lock or give memory back to the system). The mixer holds a reference to
// each clip it plays, and when it lets one go it puts the reference in a
// ring that the game empties at its next publish.

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_system.h"

namespace vm {

class VoiceExchange {
public:
    // Room for this many voices in each list before a publish allocates.
    static constexpr std::size_t kReservedVoices = 64;

    VoiceExchange();
    VoiceExchange(const VoiceExchange&) = delete;
    VoiceExchange& operator=(const VoiceExchange&) = delete;

    // Game thread: makes `voices` the newest list, and releases the clips
    // the mixer has handed back.
    void publish(const std::vector<Voice>& voices);
    // Game thread: releases the clips the mixer has handed back.
    void release_retired();

    // Audio thread: the newest list if one came since the last call, else
    // nullptr (keep using the list taken before; it stays valid until the
    // next call of take_newer).
    const std::vector<Voice>* take_newer();
    // Audio thread: hands a clip reference back for release on the game
    // thread; `clip` is empty afterwards. When the ring is full (the game
    // has not published for a long while) the reference is dropped here.
    void retire(AudioClipRef& clip);

private:
    static constexpr int kNewer = 4;  // set on `waiting_` when it holds a newer list

    std::array<std::vector<Voice>, 3> lists_;
    int writing_ = 0;              // game thread's own
    int reading_ = 1;              // audio thread's own
    std::atomic<int> waiting_{2};  // index, | kNewer when newer than `reading_`

    // Single producer (audio thread), single consumer (game thread).
    static constexpr std::size_t kRing = 256;
    std::array<AudioClipRef, kRing> retired_;
    std::atomic<std::size_t> retired_head_{0};  // next free slot; audio thread writes
    std::atomic<std::size_t> retired_tail_{0};  // next to release; game thread writes
};

}  // namespace vm
