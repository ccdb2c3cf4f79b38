#pragma once
// What a banner and an interstitial of SimulatedAdNetwork share: a handle on
// the ad's record in the simulation, its load and destroy, and the record's
// events raised on the ad's interface (`Ad`: BannerView or InterstitialAd).

#include <memory>
#include <string_view>

#include "sdk/ads/ad_request.h"
#include "sdk/ads/ad_simulation.h"

namespace vm {

template <class Ad>
class SimulatedAd : public Ad, public AdEventTarget {
public:
    SimulatedAd(std::shared_ptr<AdSimulation> simulation, std::shared_ptr<AdRecord> record)
        : simulation_(std::move(simulation)), record_(std::move(record)) {}

    // The simulated network serves the same ad whatever the request asks.
    void load(const AdRequest&) override { simulation_->load(record_); }
    void destroy() override { simulation_->destroy(*record_); }

    void deliver(AdEventKind kind, std::string_view message) override {
        switch (kind) {
            case AdEventKind::Loaded:
                this->on_loaded.raise();
                break;
            case AdEventKind::FailedToLoad:
                this->on_failed_to_load.raise(message);
                break;
            case AdEventKind::Closed:
                // Only what covers the game closes; banners do not.
                if constexpr (requires(Ad & ad) { ad.on_closed; }) this->on_closed.raise();
                break;
            case AdEventKind::LeftApplication:
                this->on_left_application.raise();
                break;
        }
    }

    // Its number in the network's introspection (BannerInfo::id and the like).
    int ad_id() const { return record_->id; }

protected:
    std::shared_ptr<AdSimulation> simulation_;
    std::shared_ptr<AdRecord> record_;
};

}  // namespace vm
