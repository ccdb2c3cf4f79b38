/*
 * Gives the game ads that are backed by one AdSimulation, shared between the network and its ads.
 * Creating an ad adds a record to the simulation, wraps it in a handle for the caller and makes
 * that handle the record's target, so calls go from handle to simulation and events come back
 * through the target. The rest of the network forwards to the simulation.
 */
#include "sdk/ads/simulated_ad_network.h"

#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/simulated_banner_view.h"
#include "sdk/ads/simulated_interstitial_ad.h"

namespace vm {

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdNetworkOptions options)
    : simulation_(std::make_shared<AdSimulation>(std::move(options))) {}

// The ads share ownership of the simulation, so releasing the network's pointer need not destroy
// it. It therefore has to be stopped explicitly.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    simulation_->stop();
}

// The lambda holds a reference and asks the platform on each call, so it reports the current
// state, not the one at creation. Every value but NotReachable counts as reachable.
std::function<bool()> SimulatedAdNetwork::reachability_of(Platform& platform) {
    return [&platform] { return platform.reachability() != NetworkReachability::NotReachable; };
}

void SimulatedAdNetwork::initialize(const std::string& app_id) {
    simulation_->initialize(app_id);
}

std::shared_ptr<BannerView> SimulatedAdNetwork::create_banner(const std::string& unit_id,
                                                              AdSize size, AdPosition position) {
    auto record = simulation_->add_ad(AdFormat::Banner, unit_id, size, position);
    auto banner = std::make_shared<SimulatedBannerView>(simulation_, record);
    // The link back can be set only now, because the banner is built from the record.
    record->target = banner;
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::create_interstitial(
    const std::string& unit_id) {
    // The caller gives no size or position for an interstitial, so the shared add_ad gets an empty
    // size, 0x0, and Center.
    auto record = simulation_->add_ad(AdFormat::Interstitial, unit_id, {}, AdPosition::Center);
    auto interstitial = std::make_shared<SimulatedInterstitialAd>(simulation_, record);
    record->target = interstitial;
    return interstitial;
}

// From here on the network keeps no copy of the clock, settings or ads: each answer is the
// simulation's at the time of the call.
double SimulatedAdNetwork::now() const {
    return simulation_->now();
}
void SimulatedAdNetwork::advance_to(double seconds) {
    simulation_->advance_to(seconds);
}
void SimulatedAdNetwork::sync() {
    simulation_->sync();
}
std::size_t SimulatedAdNetwork::dispatch_events() {
    return simulation_->dispatch_events();
}
void SimulatedAdNetwork::set_fill(bool fill) {
    simulation_->set_fill(fill);
}
void SimulatedAdNetwork::set_latency(double seconds) {
    simulation_->set_latency(seconds);
}

bool SimulatedAdNetwork::player_close_interstitial() {
    return simulation_->player_close_interstitial();
}
bool SimulatedAdNetwork::player_leave_application() {
    return simulation_->player_leave_application();
}
bool SimulatedAdNetwork::player_leave_through_banner(int banner_id) {
    return simulation_->player_leave_through_banner(banner_id);
}

bool SimulatedAdNetwork::initialized() const {
    return simulation_->initialized();
}
std::string SimulatedAdNetwork::app_id() const {
    return simulation_->app_id();
}
// The vector is returned by value, so it is the caller's own and does not grow when ads are
// created later.
std::vector<BannerInfo> SimulatedAdNetwork::banners() const {
    return simulation_->banners();
}
std::vector<InterstitialInfo> SimulatedAdNetwork::interstitials() const {
    return simulation_->interstitials();
}
std::optional<InterstitialInfo> SimulatedAdNetwork::interstitial_on_show() const {
    return simulation_->interstitial_on_show();
}
AdRequestCounts SimulatedAdNetwork::request_counts() const {
    return simulation_->request_counts();
}
std::vector<AdOverlayItem> SimulatedAdNetwork::overlay(const AdScreen& screen) const {
    return simulation_->overlay(screen);
}

}  // namespace vm
