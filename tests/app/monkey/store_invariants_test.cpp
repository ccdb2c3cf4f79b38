/*
 * Feeds small hand-made stores to read_store, store_faults and buses_bought. A case is mostly a
 * list of keys before and one after; faults() reads both into states and joins the messages, so an
 * empty string means that nothing is wrong. The first test gives the same list twice to look at
 * values alone, the later ones look at what may change from one state to the next.
 */
#include "app/monkey/store_invariants.h"

#include <gtest/gtest.h>

#include "support/memory_pref_store.h"

namespace vm::app {
namespace {

using Values = std::vector<std::pair<std::string, std::int32_t>>;

// A key left out of the list is absent from the store, which is not the same as 0: "Player5" is a
// fault even when it holds 0.
StoreState state(const Values& values) {
    test::MemoryPrefStore store;
    for (const auto& [k, v] : values)
        store.set_int(k, v);
    return read_store(store);
}

std::string faults(const Values& before, const Values& after) {
    std::string out;
    // With 50 as the last argument, the messages give 1 to 50 for "levelNumber" and 0 to 49 for
    // "LevelPlayed".
    for (const auto& f : store_faults(state(before), state(after), 50))
        out += f + "\n";
    return out;
}

TEST(StoreInvariants, EveryKeyHoldsAValueTheGameCanWrite) {
    // The first row is valid as a whole. "CurrentPlayer" counts from 0 and the "Player" keys from
    // 1, so bus 3 needs "Player4".
    const std::pair<Values, std::string> cases[] = {
        {{{"levelNumber", 1},
          {"LevelPlayed", 49},
          {"CurrentPlayer", 3},
          {"Player4", 1},
          {"Sound", 0},
          {"Reward", 1},
          {"tilt", 0},
          {"btns", 1},
          {"steering", 0}},
         ""},
        {{{"levelNumber", 0}}, "\"levelNumber\" holds 0, outside 1 to 50"},
        {{{"levelNumber", 51}}, "\"levelNumber\" holds 51, outside 1 to 50"},
        {{{"LevelPlayed", 50}}, "\"LevelPlayed\" holds 50, outside 0 to 49"},
        {{{"CurrentPlayer", 4}}, "\"CurrentPlayer\" holds 4, outside 0 to 3"},
        {{{"Player2", 2}}, "\"Player2\" holds 2, outside 0 to 1"},
        {{{"Player5", 0}}, "\"Player5\" exists: there is no such bus"},
        {{{"Player0", 1}}, "\"Player0\" exists: there is no such bus"},
        {{{"Sound", -1}}, "\"Sound\" holds -1, outside 0 to 1"},
        {{{"steering", 2}}, "\"steering\" holds 2, outside 0 to 1"},
    };
    for (const auto& [after, expected] : cases)
        EXPECT_EQ(faults(after, after), expected.empty() ? "" : expected + "\n") << expected;
}

TEST(StoreInvariants, CoinsMoveOnlyByLevelsTheGiftAndPurchases) {
    struct Case {
        Values before;
        Values after;
        bool ok;
    };
    // Taken from an absent "Reward" to 1, a gain of 450 is allowed, but with "Reward" already 1 a
    // gain of 150 is not: the gift counts once. The price has to match exactly: "Player2" takes
    // 2000, and "Player4" takes 4500 - 500 = 4000, so 3000 for "Player2" is a fault.
    const Case cases[] = {
        {{{"coin_collect", 0}}, {{"coin_collect", 600}}, true},
        {{{"coin_collect", 0}}, {{"coin_collect", 450}, {"Reward", 1}}, true},
        {{{"coin_collect", 0}}, {{"coin_collect", 150}}, false},
        {{{"coin_collect", 0}, {"Reward", 1}}, {{"coin_collect", 150}, {"Reward", 1}}, false},
        // A purchase with exactly the price, and a dearer bus.
        {{{"coin_collect", 2000}}, {{"coin_collect", 0}, {"Player2", 1}}, true},
        {{{"coin_collect", 4500}}, {{"coin_collect", 500}, {"Player4", 1}}, true},
        // Coins gone without a purchase, the wrong price, a bus for nothing.
        {{{"coin_collect", 2000}}, {{"coin_collect", 0}}, false},
        {{{"coin_collect", 3000}}, {{"coin_collect", 0}, {"Player2", 1}}, false},
        {{{"coin_collect", 3000}}, {{"coin_collect", 3000}, {"Player3", 1}}, false},
        // Bus 0 is given, not bought; a bus owned before is not bought again.
        {{{"coin_collect", 10}}, {{"coin_collect", 10}, {"Player1", 1}}, true},
        {{{"coin_collect", 10}, {"Player2", 1}}, {{"coin_collect", 10}, {"Player2", 1}}, true},
        // Never negative, unless it already was.
        {{{"coin_collect", 100}}, {{"coin_collect", -200}}, false},
        {{{"coin_collect", -5}}, {{"coin_collect", -5}}, true},
    };
    for (const auto& c : cases) {
        std::string found = faults(c.before, c.after);
        // Just the presence of a fault is compared; its words are printed when the verdict is
        // wrong.
        EXPECT_EQ(found.empty(), c.ok) << found;
    }
}

TEST(StoreInvariants, ProgressIsNeverTakenBackAndLocksHold) {
    // Levels are open up to "LevelPlayed" + 1: with 3 played, level 4 passes and level 5 is
    // locked. Bus 0 may be chosen with no key at all, while bus 2 needs "Player3".
    const std::pair<std::pair<Values, Values>, std::string> cases[] = {
        {{{{"LevelPlayed", 5}}, {{"LevelPlayed", 4}}}, "\"LevelPlayed\" fell from 5 to 4"},
        {{{{"Reward", 1}}, {{"Reward", 0}}}, "\"Reward\" fell from 1 to 0"},
        {{{{"Player3", 1}}, {{"Player3", 0}}}, "\"Player3\" fell from 1 to 0"},
        {{{{"LevelPlayed", 3}}, {{"LevelPlayed", 3}, {"levelNumber", 4}}}, ""},
        {{{{"LevelPlayed", 3}}, {{"LevelPlayed", 3}, {"levelNumber", 5}}},
         "\"levelNumber\" 5 is a locked level: \"LevelPlayed\" is 3"},
        {{{}, {{"CurrentPlayer", 0}}}, ""},
        {{{{"Player2", 1}}, {{"Player2", 1}, {"CurrentPlayer", 1}}}, ""},
        {{{}, {{"CurrentPlayer", 2}}}, "\"CurrentPlayer\" 2 is a bus not owned"},
    };
    for (const auto& [states, expected] : cases)
        EXPECT_EQ(faults(states.first, states.second), expected.empty() ? "" : expected + "\n");
}

TEST(StoreInvariants, BusesBoughtAreTheOnesThatBecameOwned) {
    auto bought =
        buses_bought(state({{"Player1", 1}, {"Player3", 1}}),
                     state({{"Player1", 1}, {"Player2", 1}, {"Player3", 1}, {"Player4", 1}}));
    // Indices count from 0, so "Player2" and "Player4" come out as 1 and 3. The other two were
    // owned before and are left out.
    EXPECT_EQ(bought, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace vm::app
