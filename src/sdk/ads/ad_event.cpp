/*
 * Hands out handler ids from one atomic counter starting at 1, since 0 marks an invalid token.
 */
#include "sdk/ads/ad_event.h"

#include <atomic>

namespace vm::detail {

std::uint64_t next_ad_handler_id() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vm::detail
