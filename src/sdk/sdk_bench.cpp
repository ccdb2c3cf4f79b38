/*
 * Times the ad and analytics calls with a steady clock and prints each mean in microseconds.
 * run_sdk_bench makes a scratch folder, runs the ad measurements on simulated networks, then the
 * analytics ones on a real SQLite file, and removes the folder on success and on failure alike.
 * Each measurement also checks that its work really happened and throws if not, so a broken run
 * gives no figure for it.
 */
#include "sdk/sdk_bench.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "sdk/ads/simulated_ad_network.h"
#include "sdk/analytics/sqlite_analytics.h"

namespace vm {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr int kRoundTrips = 2000;
constexpr int kIdleDispatches = 1000000;
// About a long session's worth of events, and room for all of them, so
// that the figure is the enqueue and never the drop.
constexpr int kAnalyticsEvents = 20000;
// Events one at a time with the writer asleep in between, as in play.
constexpr int kSparseEvents = 500;

// The mean over calls, which must not be 0: 20000 calls in 50 ms give 2.5 us.
double us_since(Clock::time_point start, int calls) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
}

void print(std::ostream& out, const char* name, double us) {
    out << name << ": " << std::fixed << std::setprecision(3) << us << " us\n";
}

// Loads one banner kRoundTrips times, each load followed by `wait_for_it`
// until its loaded handler has run; the mean time of one round.
template <typename WaitForIt>
double round_trip(AdClockMode clock, WaitForIt wait_for_it) {
    // Latency 0 leaves only the cost of the calls and of the hand-over between threads in the
    // figure.
    SimulatedAdNetwork network({.clock = clock, .latency = 0.0});
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::Top);
    int loaded = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    const auto start = Clock::now();
    for (int i = 1; i <= kRoundTrips; ++i) {
        banner->load({});
        // The waiter gets the count read-only; only the loaded handler may raise it.
        wait_for_it(network, i, std::as_const(loaded));
    }
    const double us = us_since(start, kRoundTrips);
    if (loaded != kRoundTrips) throw std::runtime_error("ad round trip lost loaded events");
    return us;
}

double round_trip_game_time() {
    // Game time stands still unless advanced, so each round moves the clock to its own number
    // before dispatching.
    return round_trip(AdClockMode::GameTime, [](SimulatedAdNetwork& network, int i, const int&) {
        network.advance_to(i);
        network.dispatch_events();
    });
}

double round_trip_real_time() {
    return round_trip(AdClockMode::RealTime,
                      [](SimulatedAdNetwork& network, int i, const int& loaded) {
                          // Round 3 ends once loaded reaches 3. The loop spins without sleeping,
                          // so no sleep interval is added to the measured time.
                          while (loaded < i)
                              network.dispatch_events();
                      });
}

double dispatch_idle() {
    SimulatedAdNetwork network({.clock = AdClockMode::GameTime});
    std::size_t delivered = 0;
    const auto start = Clock::now();
    // The sum is checked after the timing, which proves that the calls measured had nothing to
    // deliver.
    for (int i = 0; i < kIdleDispatches; ++i)
        delivered += network.dispatch_events();
    const double us = us_since(start, kIdleDispatches);
    if (delivered != 0) throw std::runtime_error("an idle network delivered events");
    return us;
}

void analytics(std::ostream& out, const fs::path& dir) {
    // Even if the writer took nothing during the burst, all 20000 events would fit.
    SqliteAnalytics analytics(dir.string(), kAnalyticsEvents);
    analytics.flush();  // the file is open before the clock starts
    const auto start = Clock::now();
    for (int i = 0; i < kAnalyticsEvents; ++i)
        analytics.log_event("LevelStart12");
    const double log_us = us_since(start, kAnalyticsEvents);
    analytics.flush();
    // Counted from the same start as log_us, so this figure includes the logging itself.
    const double commit_us = us_since(start, kAnalyticsEvents);
    // Checked before printing, because a dropped event costs less than a recorded one and would
    // flatter the mean.
    if (analytics.failed() || analytics.dropped_events() != 0) {
        throw std::runtime_error("the benchmark could not record its events in " +
                                 analytics.file_path());
    }
    print(out, "analytics_log_event_us", log_us);
    print(out, "analytics_commit_us", commit_us);

    // Only log_event is added up. The flush stays outside the timing and lets the writer finish,
    // so the next event finds it idle again.
    Clock::duration logging{};
    for (int i = 0; i < kSparseEvents; ++i) {
        const auto before = Clock::now();
        analytics.log_event("LevelComplete12");
        logging += Clock::now() - before;
        analytics.flush();
    }
    print(out, "analytics_log_event_sparse_us",
          std::chrono::duration<double, std::micro>(logging).count() / kSparseEvents);
}

}  // namespace

void run_sdk_bench(std::ostream& out, const std::string& scratch_dir) {
    // The process id keeps two benchmarks running at once out of each other's folder.
    const fs::path dir = fs::path(scratch_dir) / ("sdk-bench-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        throw std::runtime_error("cannot create the benchmark folder " + dir.string() + ": " +
                                 ec.message());
    }
    try {
        print(out, "ads_round_trip_game_time_us", round_trip_game_time());
        print(out, "ads_round_trip_real_time_us", round_trip_real_time());
        print(out, "ads_dispatch_idle_us", dispatch_idle());
        analytics(out, dir);
    } catch (...) {
        // The overload with an error code does not throw for a failed removal, so the original
        // exception is the one passed on. The analytics object is already destroyed here and its
        // file closed.
        fs::remove_all(dir, ec);
        throw;
    }
    fs::remove_all(dir, ec);
}

}  // namespace vm
