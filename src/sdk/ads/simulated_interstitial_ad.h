#pragma once
// An interstitial of SimulatedAdNetwork: a handle on its record in the simulation.

#include <memory>

#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/interstitial_ad.h"

namespace vm {

class SimulatedInterstitialAd final : public InterstitialAd, public AdEventTarget {
  public:
    SimulatedInterstitialAd(std::shared_ptr<AdSimulation> simulation,
                            std::shared_ptr<AdRecord> record);

    void load(const AdRequest& request) override;
    bool is_loaded() const override;
    void show() override;
    void destroy() override;

    void deliver(AdEventKind kind, std::string_view message) override;

  private:
    std::shared_ptr<AdSimulation> simulation_;
    std::shared_ptr<AdRecord> record_;
};

}  // namespace vm
