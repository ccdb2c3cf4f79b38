// The scenario runner's view of the ad manager's banner slots.
#include <map>
#include <memory>

#include "app/game_scenario_host.h"
#include "sdk/ads/simulated_ad_network.h"
#include "sdk/ads/simulated_banner_view.h"
#include "services/ads_manager.h"

namespace vm::app {

std::optional<bool> GameScenarioHost::banner_shown(const std::string& slot) {
    using Slot = std::shared_ptr<BannerView> Ads_Manager::*;
    // Each slot name maps to a pointer to member, so the map can be built once and still read the
    // banner the live manager holds at each call.
    static const std::map<std::string, Slot> kSlots{
        {"smallTL", &Ads_Manager::smallbannerView},
        {"smallTR", &Ads_Manager::levelBannerView},
        {"largeBL", &Ads_Manager::largebannerView},
        {"largeBR", &Ads_Manager::largebannerViewRight},
        {"smallBL", &Ads_Manager::largebannerViewTL},
    };
    auto it = kSlots.find(slot);
    // An unknown slot name gives nullopt, which is different from false, a known slot with nothing
    // visible.
    if (it == kSlots.end()) return std::nullopt;
    Ads_Manager* ads = Ads_Manager::Instance.get();
    if (!ads) throw NotAvailable("banners without a live ad manager");
    // A slot never requested has nothing on the screen.
    const auto* view = dynamic_cast<const SimulatedBannerView*>((ads->*(it->second)).get());
    if (!view) return false;
    // The view supplies only the id; visibility comes from the network's list, and an id not
    // listed there counts as hidden.
    for (const BannerInfo& banner : app_.ad_network().banners())
        if (banner.id == view->ad_id()) return banner.visible;
    return false;
}

}  // namespace vm::app
