/*
 * Holds a source's own playback state and hands out the ids that tell one start from another.
 */
#include "engine/audio/audio_source.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace vm {

namespace {
// Counts from 1 because 0 marks a source that has never played.
std::atomic<std::uint64_t> g_next_play_id{1};
}  // namespace

std::uint64_t next_play_id() {
    // Relaxed order is enough: only uniqueness matters, and no other data is published through the
    // counter.
    return g_next_play_id.fetch_add(1, std::memory_order_relaxed);
}

void AudioSource::play() {
    if (!active_and_enabled()) {
        Log::warning("Audio", object().path() + ": cannot play an inactive audio source");
        return;
    }
    if (!clip) {
        Log::warning("Audio", object().path() + ": audio source has no clip to play");
        return;
    }
    playing_ = true;
    position_ = 0;
    seen_live_ = true;
    ++play_count_;
    play_id_ = next_play_id();
    if (World* w = world()) last_start_time_ = w->clock().time();
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
}

}  // namespace vm
