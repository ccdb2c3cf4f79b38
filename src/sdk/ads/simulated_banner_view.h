#pragma once
// A banner of SimulatedAdNetwork: a handle on its record in the simulation.

#include <memory>

#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/banner_view.h"

namespace vm {

class SimulatedBannerView final : public BannerView, public AdEventTarget {
public:
    SimulatedBannerView(std::shared_ptr<AdSimulation> simulation, std::shared_ptr<AdRecord> record);

    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    void deliver(AdEventKind kind, std::string_view message) override;

    // Its number in the network's introspection (BannerInfo::id).
    int ad_id() const { return record_->id; }

private:
    std::shared_ptr<AdSimulation> simulation_;
    std::shared_ptr<AdRecord> record_;
};

}  // namespace vm
