#pragma once
// Settings and read-outs of the simulated ad network (SimulatedAdNetwork).

#include <functional>
#include <string>

#include "sdk/ads/ad_position.h"
#include "sdk/ads/ad_size.h"

namespace vm {

enum class AdClockMode {
    // Seconds since the network was made; for the window runner.
    RealTime,
    // Only advance_to moves time, with the game's clock; for the headless
    // and scenario runners, whose results must not depend on the machine.
    GameTime,
};

struct SimulatedAdNetworkOptions {
    AdClockMode clock = AdClockMode::RealTime;
    // From a load to its completion, seconds.
    double latency = 0.5;
    // Whether the network has an ad for every request. Without fill a load
    // completes with on_failed_to_load instead.
    bool fill = true;
    // Asked on the main thread at every load; a load made while it answers
    // false never completes. Empty: always reachable.
    std::function<bool()> network_reachable;
};

struct BannerInfo {
    int id = 0;  // creation order, from 0; shared with interstitials
    std::string unit_id;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;  // on the screen: loaded, not hidden, not destroyed
    bool destroyed = false;
    int load_requests = 0;
};

struct InterstitialInfo {
    int id = 0;
    std::string unit_id;
    bool loaded = false;
    bool showing = false;
    bool destroyed = false;
    int load_requests = 0;
    int shows = 0;
};

// Every load of a live ad counts once in made, and later in exactly one of
// the others or in pending().
struct AdRequestCounts {
    int made = 0;
    int filled = 0;
    int unfilled = 0;    // completed without an ad: no fill or a malformed unit
    int unanswered = 0;  // made without network: never completes
    int cancelled = 0;   // the ad was destroyed before the load completed

    int pending() const { return made - filled - unfilled - unanswered - cancelled; }
};

}  // namespace vm
