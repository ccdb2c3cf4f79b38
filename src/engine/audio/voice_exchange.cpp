#include "engine/audio/voice_exchange.h"

namespace vm {

VoiceExchange::VoiceExchange() {
    for (auto& list : lists_)
        list.reserve(kReservedVoices);
}

void VoiceExchange::publish(const std::vector<Voice>& voices) {
    release_retired();
    std::vector<Voice>& list = lists_[static_cast<std::size_t>(writing_)];
    // Copying keeps the capacity: after the first frames no publish allocates.
    list.assign(voices.begin(), voices.end());
    // Release: the list's contents are visible to whoever takes it.
    const int previous = waiting_.exchange(writing_ | kNewer, std::memory_order_acq_rel);
    writing_ = previous & ~kNewer;
}

const std::vector<Voice>* VoiceExchange::take_newer() {
    if (!(waiting_.load(std::memory_order_relaxed) & kNewer)) return nullptr;
    // Acquire: sees everything the game wrote into the list before publishing.
    const int newer = waiting_.exchange(reading_, std::memory_order_acq_rel);
    reading_ = newer & ~kNewer;
    return &lists_[static_cast<std::size_t>(reading_)];
}

void VoiceExchange::retire(AudioClipRef& clip) {
    if (!clip) return;
    const std::size_t head = retired_head_.load(std::memory_order_relaxed);
    if (head - retired_tail_.load(std::memory_order_acquire) == kRing) {
        clip.reset();
        return;
    }
    retired_[head % kRing] = std::move(clip);
    retired_head_.store(head + 1, std::memory_order_release);
}

void VoiceExchange::release_retired() {
    const std::size_t head = retired_head_.load(std::memory_order_acquire);
    std::size_t tail = retired_tail_.load(std::memory_order_relaxed);
    for (; tail != head; ++tail)
        retired_[tail % kRing].reset();
    retired_tail_.store(tail, std::memory_order_release);
}

}  // namespace vm
