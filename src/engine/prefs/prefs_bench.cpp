/*
 * Times the store's reads and writes against a real file in a directory of its own. The store is
 * opened and filled with a few keys, mean_us runs each call in a loop, and the directory is
 * removed before the two means are printed.
 */
#include "engine/prefs/prefs_bench.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/errors.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace vm {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// About as many keys as the game keeps.
constexpr int kKeys = 16;
// Each measurement runs at least this long and this many calls, so that a
// mean over fsync-bound writes is not a handful of samples.
constexpr auto kMinDuration = std::chrono::milliseconds(500);
// Far fewer than the reads, since each write waits for the disk.
constexpr int kMinSets = 200;
constexpr int kMinGets = 100000;

template <typename Call>
double mean_us(int min_calls, Call call) {
    const auto start = Clock::now();
    int calls = 0;
    auto elapsed = Clock::duration::zero();
    // Both limits must be met: at 5 us a call, 200 calls take only 1 ms, so the loop goes on to
    // about 100000 calls. The clock is read after each call, and that cost is part of the mean.
    while (calls < min_calls || elapsed < kMinDuration) {
        call(calls++);
        elapsed = Clock::now() - start;
    }
    return std::chrono::duration<double, std::micro>(elapsed).count() / calls;
}

}  // namespace

void run_prefs_bench(std::ostream& out, const std::string& scratch_dir) {
    // The process id keeps benchmarks running at the same time out of each other's store.
    const fs::path dir = fs::path(scratch_dir) / ("prefs-bench-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        throw EngineError("cannot create the benchmark directory " + dir.string() + ": " +
                          ec.message());

    double get_us = 0;
    double set_us = 0;
    {
        SqlitePrefStore store(dir);
        // An unusable file makes the store fall back to memory instead of throwing, and the times
        // would then say nothing about the disk.
        if (!store.persistent()) {
            throw EngineError("the benchmark store in " + dir.string() + " is not on disk");
        }
        std::vector<std::string> keys;
        for (int i = 0; i < kKeys; ++i) {
            keys.push_back("bench_key_" + std::to_string(i));
            // Filling the keys first means that the timed writes replace existing rows and the
            // timed reads find one.
            store.set_int(keys.back(), i);
        }
        set_us = mean_us(kMinSets, [&](int i) { store.set_int(keys[i % kKeys], i); });
        get_us = mean_us(kMinGets, [&](int i) { store.get_int(keys[i % kKeys]); });
    }
    // The block above has closed the store by now, so no open database file is deleted.
    fs::remove_all(dir, ec);

    out << std::fixed << std::setprecision(3);
    out << "prefs_get_us: " << get_us << " us\n";
    out << "prefs_set_us: " << set_us << " us\n";
    out << std::defaultfloat;
}

}  // namespace vm
