#pragma once
// A banner of SimulatedAdNetwork: a handle on its record in the simulation.

#include "sdk/ads/banner_view.h"
#include "sdk/ads/simulated_ad.h"

namespace vm {

class SimulatedBannerView final : public SimulatedAd<BannerView> {
public:
    using SimulatedAd::SimulatedAd;

    void show() override;
    void hide() override;
};

}  // namespace vm
