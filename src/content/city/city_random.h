#pragma once
// A small random source with the same sequence on every machine (the
// standard library's distributions are not specified that exactly): a
// block's seed in the level file gives the same buildings everywhere.

#include <cstdint>
#include <vector>

namespace vm::content {

class CityRandom {
public:
    explicit CityRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // In [lo, hi], both included.
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(float p) { return unit() < p; }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[next() % items.size()];
    }

private:
    std::uint64_t state_;
};

}  // namespace vm::content
