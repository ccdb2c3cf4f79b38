#pragma once
// What the preference store may hold while the game runs: every key the game
// keeps holds a value the game itself can write, and coins change only the
// ways the game changes them. The monkey player reads the store after every
// step and compares it with the store before the step.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {
class PrefStore;
}

namespace vm::app {

// The keys the game keeps (and the bus keys just outside the four buses,
// which must never appear), in a fixed order; nullopt for a missing key.
struct StoreState {
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> keys;

    std::optional<std::int32_t> get(std::string_view key) const;
    // Missing reads as 0, as the game reads it.
    std::int32_t value(std::string_view key) const { return get(key).value_or(0); }
};

StoreState read_store(const PrefStore& store);

// What is wrong with `after`, the store after a step, given `before`; empty
// when every invariant holds. `total_levels` is the menu's level count.
std::vector<std::string> store_faults(const StoreState& before, const StoreState& after,
                                      int total_levels);

// Buses (by index) that became owned between the two states; bus 0 is not
// bought, it is given.
std::vector<int> buses_bought(const StoreState& before, const StoreState& after);

}  // namespace vm::app
