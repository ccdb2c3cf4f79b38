/*
 * Connects the interstitial interface to its record in the simulation. No loaded or shown state is
 * kept here: is_loaded() asks the simulation each time, and show() leaves the decision to it.
 * Events return through deliver(), which raises the one that matches the kind.
 */
#include "sdk/ads/simulated_interstitial_ad.h"

namespace vm {

SimulatedInterstitialAd::SimulatedInterstitialAd(std::shared_ptr<AdSimulation> simulation,
                                                 std::shared_ptr<AdRecord> record)
    : simulation_(std::move(simulation)), record_(std::move(record)) {}

// The simulated network serves the same ad whatever the request asks.
void SimulatedInterstitialAd::load(const AdRequest&) {
    simulation_->load(record_);
}
bool SimulatedInterstitialAd::is_loaded() const {
    return simulation_->is_loaded(*record_);
}
void SimulatedInterstitialAd::show() {
    simulation_->show_interstitial(record_);
}
void SimulatedInterstitialAd::destroy() {
    simulation_->destroy(*record_);
}

// Leaving and closing are separate kinds: LeftApplication does not raise on_closed, which waits
// for its own Closed event.
void SimulatedInterstitialAd::deliver(AdEventKind kind, std::string_view message) {
    switch (kind) {
        case AdEventKind::Loaded:
            on_loaded.raise();
            break;
        case AdEventKind::FailedToLoad:
            on_failed_to_load.raise(message);
            break;
        case AdEventKind::Closed:
            on_closed.raise();
            break;
        case AdEventKind::LeftApplication:
            on_left_application.raise();
            break;
    }
}

}  // namespace vm
