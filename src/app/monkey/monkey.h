#pragma once
// The monkey player: a restless player who presses whatever can be pressed
// right now, holds pedals, drives a little, waits, and flips the network and
// the ad fill, from the boot on, through every scene. After every step it
// checks what must always hold (the stored keys, the coins, the scene, the
// log, the clock) and stops at the first fault with what is needed to play
// the same run again: the same seed and press count give the same steps.
//
// Every step is written as a scenario line (docs/scenarios.md), so that the
// steps before a fault can be played again as a script.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vm::app {

struct MonkeyOptions {
    // Presses (a press or a hold of a button) to make; other steps come between.
    long long presses = 1000;
    std::uint64_t seed = 1;
    // A fresh, empty directory for the game's store and files.
    std::filesystem::path data_dir;
    // Called with every step as it starts (number from 1, scenario line).
    std::function<void(long long, const std::string&)> on_step;
};

struct MonkeyFigures {
    long long steps = 0;
    long long presses = 0;
    long long holds = 0;  // of the presses
    long long drags = 0;  // of the presses
    long long waits = 0;
    long long drives = 0;
    long long flips = 0;        // network, ad fill, latency and tilt changes
    long long ads_closed = 0;   // interstitials closed or left through
    long long game_starts = 0;  // the boot, and every start after the game quit
    double game_seconds = 0;
    std::map<std::string, long long> scenes;  // scene name -> times it was entered
    long long levels_started = 0;
    long long levels_completed = 0;
    long long levels_failed = 0;
    long long buses_bought = 0;
    // The errors the game logs on purpose, by the text they were known by.
    std::map<std::string, long long> expected_errors;
};

struct MonkeyFault {
    long long step = 0;  // the step after which it showed, from 1
    std::string what;
    std::vector<std::string> last_steps;  // "step N: LINE", oldest first
    std::vector<std::string> last_log;    // the log lines just before it
};

// Plays one run; returns the first fault, or nullopt when the run got through.
std::optional<MonkeyFault> run_monkey(const MonkeyOptions& options, MonkeyFigures& figures);

// The report of a fault, with the command line that plays the run again.
std::string describe_fault(const MonkeyFault& fault, const MonkeyOptions& options);
std::string describe_figures(const MonkeyFigures& figures);

}  // namespace vm::app
