/*
 * Checks the preference store by comparing two snapshots, one from before a step and one from
 * after it. read_store copies a fixed list of keys into a StoreState, and store_faults then works
 * on the copies alone. It looks at ranges first, then at values that may not fall, at the chosen
 * level and bus, and last at the coins. Faults are gathered rather than stopping at the first, so
 * one step can report several.
 */
#include "app/monkey/store_invariants.h"

#include "driving/game_manager.h"
#include "engine/prefs/pref_store.h"
#include "menu/gui_manager.h"
#include "progress/pref_keys.h"

namespace vm::app {

namespace {

constexpr int kBusCount = static_cast<int>(GuiManager::kBusPrices.size());
// A completed level's coins.
constexpr std::int32_t kLevelCoins = 300;

struct Range {
    std::string key;
    std::int32_t lo;
    std::int32_t hi;
};

// Both bounds are included. With 10 levels in the menu, kLevelPlayed may hold 0 to 9, while
// kLevelNumber is bounded by the game's own last level instead.
std::vector<Range> ranges(int total_levels) {
    std::vector<Range> r{
        {pref_key::kLevelNumber, 1, GameManager::kLastLevel},
        {pref_key::kLevelPlayed, 0, total_levels - 1},
        {pref_key::kCurrentPlayer, 0, kBusCount - 1},
        {pref_key::kSound, 0, 1},
        {pref_key::kReward, 0, 1},
        {pref_key::kTilt, 0, 1},
        {pref_key::kButtons, 0, 1},
        {pref_key::kSteering, 0, 1},
    };
    for (int b = 0; b < kBusCount; ++b)
        r.push_back({pref_key::bus_owned(b), 0, 1});
    return r;
}

// Exactly 1 counts as owned; a missing key reads as 0 and so as not owned.
bool owned(const StoreState& s, int bus) {
    return s.value(pref_key::bus_owned(bus)) == 1;
}

}  // namespace

std::optional<std::int32_t> StoreState::get(std::string_view key) const {
    for (const auto& [k, v] : keys)
        if (k == key) return v;
    return std::nullopt;
}

StoreState read_store(const PrefStore& store) {
    std::vector<std::string> names{
        pref_key::kLevelNumber, pref_key::kLevelPlayed, pref_key::kCurrentPlayer,
        pref_key::kCoins,       pref_key::kSound,       pref_key::kReward,
        pref_key::kTilt,        pref_key::kButtons,     pref_key::kSteering};
    // Goes one index past each end, so that store_faults can see a key for a bus that does not
    // exist. A key not read here would look missing to it.
    for (int b = -1; b <= kBusCount; ++b)
        names.push_back(pref_key::bus_owned(b));
    StoreState s;
    for (auto& n : names) {
        std::optional<std::int32_t> v;
        // Asking has_key first keeps a missing key apart from one that holds 0.
        if (store.has_key(n)) v = store.get_int(n);
        s.keys.emplace_back(std::move(n), v);
    }
    return s;
}

std::vector<int> buses_bought(const StoreState& before, const StoreState& after) {
    std::vector<int> bought;
    for (int b = 1; b < kBusCount; ++b)
        if (!owned(before, b) && owned(after, b)) bought.push_back(b);
    return bought;
}

std::vector<std::string> store_faults(const StoreState& before, const StoreState& after,
                                      int total_levels) {
    std::vector<std::string> faults;
    for (const auto& r : ranges(total_levels)) {
        // A missing key passes, since the game may not have written it yet.
        auto v = after.get(r.key);
        if (v && (*v < r.lo || *v > r.hi))
            faults.push_back("\"" + r.key + "\" holds " + std::to_string(*v) + ", outside " +
                             std::to_string(r.lo) + " to " + std::to_string(r.hi));
    }
    for (int b : {-1, kBusCount}) {
        std::string key = pref_key::bus_owned(b);
        if (after.get(key)) faults.push_back("\"" + key + "\" exists: there is no such bus");
    }

    // What the game never takes back: progress, buses bought, the gift.
    auto never_falls = [&](const std::string& key) {
        // Missing reads as 0 on both sides, so the first write of a key is no fall, but losing a
        // key that held 1 is one.
        if (after.value(key) < before.value(key))
            faults.push_back("\"" + key + "\" fell from " + std::to_string(before.value(key)) +
                             " to " + std::to_string(after.value(key)));
    };
    never_falls(pref_key::kLevelPlayed);
    never_falls(pref_key::kReward);
    for (int b = 0; b < kBusCount; ++b)
        never_falls(pref_key::bus_owned(b));
    // Only open levels are played, and only owned buses driven (bus 0 is
    // owned from the start, before the menu has written it down).
    if (auto level = after.get(pref_key::kLevelNumber);
        level && *level <= GameManager::kLastLevel &&
        *level > after.value(pref_key::kLevelPlayed) + 1)
        faults.push_back("\"levelNumber\" " + std::to_string(*level) +
                         " is a locked level: \"LevelPlayed\" is " +
                         std::to_string(after.value(pref_key::kLevelPlayed)));
    // An index outside the buses is left to the range check above, so it is not reported twice.
    if (auto bus = after.get(pref_key::kCurrentPlayer);
        bus && *bus > 0 && *bus < kBusCount && !owned(after, *bus))
        faults.push_back("\"CurrentPlayer\" " + std::to_string(*bus) + " is a bus not owned");

    // Widened to 64 bits so that the difference of two 32-bit values cannot overflow.
    const std::int64_t coins_before = before.value(pref_key::kCoins);
    const std::int64_t coins_after = after.value(pref_key::kCoins);
    // Reported only on the step that crosses zero; a balance that was already negative is not
    // reported here again.
    if (coins_after < 0 && coins_before >= 0)
        faults.push_back("\"coin_collect\" went negative: " + std::to_string(coins_after));

    // Coins fall only by the price of a bus bought in that step, and a bus
    // bought costs exactly its price (a purchase is one press in the garage,
    // where nothing else moves coins).
    std::int64_t paid = 0;
    for (int b : buses_bought(before, after))
        paid += GuiManager::kBusPrices[static_cast<std::size_t>(b)];
    const std::int64_t change = coins_after - coins_before;
    auto coin_fault = [&](const std::string& what) {
        faults.push_back("\"coin_collect\" went from " + std::to_string(coins_before) + " to " +
                         std::to_string(coins_after) + ": " + what);
    };
    if (paid > 0) {
        // If the buses bought cost 2000 together, 2500 coins must become 500; any other result is
        // a fault.
        if (change != -paid) coin_fault("buses worth " + std::to_string(paid) + " were bought");
    } else {
        // Otherwise coins rise only by whole levels and by the one-time gift.
        const bool gifted =
            before.value(pref_key::kReward) != 1 && after.value(pref_key::kReward) == 1;
        // The gift is taken off first, so that a level finished in the same step still leaves a
        // multiple of kLevelCoins.
        const std::int64_t earned = change - (gifted ? GuiManager::kRewardCoins : 0);
        // The sign needs its own test because -300 % 300 is 0 too. A change from 100 to 400 passes
        // as one level; 100 to 350 leaves 250 and is a fault.
        if (earned < 0 || earned % kLevelCoins != 0)
            coin_fault(std::string(change < 0 ? "a fall" : "a rise") +
                       " without a purchase that is not whole levels of " +
                       std::to_string(kLevelCoins) + (gifted ? " and the gift" : ""));
    }
    return faults;
}

}  // namespace vm::app
