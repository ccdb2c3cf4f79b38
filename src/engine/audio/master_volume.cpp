#include "engine/audio/master_volume.h"

#include <algorithm>
#include <atomic>

namespace vm {

namespace {
// Read by the audio callback thread, written by the game.
std::atomic<float> g_volume{1.0f};
}  // namespace

float MasterVolume::get() { return g_volume.load(std::memory_order_relaxed); }

void MasterVolume::set(float volume) {
    g_volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

}  // namespace vm
