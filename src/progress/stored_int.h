#pragma once
// Arithmetic on stored values. The store holds signed 32-bit integers and a
// value written from outside may sit at either end of the range, so a sum
// stops at the end instead of wrapping round (a huge balance plus a reward
// must not turn negative).

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vm {

inline std::int32_t saturating_add(std::int32_t value, std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace vm
