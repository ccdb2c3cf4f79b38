#pragma once
// A simulated ad network on game time, as the headless runner drives it:
// latency 0.5 s, fill on, and a reachability answer the test can change.

#include <gtest/gtest.h>

#include "sdk/ads/simulated_ad_network.h"

namespace vm::test {

inline constexpr const char* kBannerUnit = "ca-app-pub-1234567890123456/1111111111";
inline constexpr const char* kInterstitialUnit = "ca-app-pub-1234567890123456/2222222222";
inline constexpr double kLatency = 0.5;

class SimulatedNetworkTest : public ::testing::Test {
  protected:
    // One frame of the main loop, `seconds` of game time after the last.
    void frame(double seconds) {
        network.advance_to(network.now() + seconds);
        network.dispatch_events();
    }

    bool reachable = true;
    SimulatedAdNetwork network{{.clock = AdClockMode::GameTime,
                                .latency = kLatency,
                                .fill = true,
                                .network_reachable = [this] { return reachable; }}};
};

}  // namespace vm::test
