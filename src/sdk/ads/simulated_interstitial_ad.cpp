/*
 * Keeps no loaded state here: queries and shows both go to the simulation with the ad's record.
 */
#include "sdk/ads/simulated_interstitial_ad.h"

namespace vm {

bool SimulatedInterstitialAd::is_loaded() const {
    return simulation_->is_loaded(*record_);
}
void SimulatedInterstitialAd::show() {
    simulation_->show_interstitial(record_);
}

}  // namespace vm
