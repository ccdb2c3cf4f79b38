#pragma once
// An interstitial of SimulatedAdNetwork: a handle on its record in the simulation.

#include "sdk/ads/interstitial_ad.h"
#include "sdk/ads/simulated_ad.h"

namespace vm {

class SimulatedInterstitialAd final : public SimulatedAd<InterstitialAd> {
public:
    using SimulatedAd::SimulatedAd;

    bool is_loaded() const override;
    void show() override;
};

}  // namespace vm
