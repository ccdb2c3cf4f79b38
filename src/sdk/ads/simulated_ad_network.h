#pragma once
// An ad network that behaves like the real one from the game's side, for the
// desktop, the headless runner and tests.
//
// Loads complete on the network's own worker thread after the latency, which
// raises their events into a queue; the main loop delivers that queue to the
// handlers once a frame with dispatch_events. Each frame of the main loop:
//
//     network.advance_to(game_time);   // GameTime clock only
//     network.dispatch_events();
//
// With the GameTime clock, advance_to also waits until the worker has done
// every job due by then, so what a frame sees never depends on thread timing.
//
// The player's side (closing an interstitial, leaving through an ad) is
// played by the window's input or by the scenario runner through the player_
// operations. Their events come through the worker and the queue as well.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "sdk/ads/ad_layout.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_simulation_types.h"

namespace vm {

class AdSimulation;

class SimulatedAdNetwork final : public AdNetwork {
  public:
    explicit SimulatedAdNetwork(SimulatedAdNetworkOptions options = {});
    // Stops the worker; ads still held stay safe to call and never load again.
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // The reachability test of the platform, for the options. The platform
    // must outlive the network.
    static std::function<bool()> reachability_of(Platform& platform);

    void initialize(const std::string& app_id) override;
    std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size,
                                              AdPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;

    // --- Main loop
    // Seconds on the network's clock.
    double now() const;
    // GameTime clock only (throws std::logic_error otherwise): moves the
    // clock, then syncs. Time never goes back: an earlier time leaves the
    // clock where it is.
    void advance_to(double seconds);
    // Waits until the worker has done every job due by now().
    void sync();
    // Raises the queued events on the calling thread, in the order the worker
    // raised them, and returns how many were taken from the queue. Events of
    // destroyed ads, or of ads nobody holds any more, are dropped. A
    // handler's exception is logged and the others still run.
    std::size_t dispatch_events();

    // --- Simulation settings; they apply to loads made afterwards
    void set_fill(bool fill);
    void set_latency(double seconds);

    // --- Player actions; each returns false when there was nothing to act on
    // Closes the interstitial on show: it leaves the screen now, its closed
    // event follows.
    bool player_close_interstitial();
    // The player leaves the game through the interstitial on show.
    bool player_leave_application();
    // The player leaves the game through a visible banner.
    bool player_leave_through_banner(int banner_id);

    // --- Introspection, in creation order
    bool initialized() const;
    std::string app_id() const;
    std::vector<BannerInfo> banners() const;
    std::vector<InterstitialInfo> interstitials() const;
    std::optional<InterstitialInfo> interstitial_on_show() const;
    AdRequestCounts request_counts() const;
    // What to draw over the game, bottom first: the visible banners, then the
    // interstitial on show with its close button.
    std::vector<AdOverlayItem> overlay(const AdScreen& screen) const;

  private:
    std::shared_ptr<AdSimulation> simulation_;
};

}  // namespace vm
