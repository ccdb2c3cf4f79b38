/*
 * Creates the test ads and writes down what was asked of the network. The network and its ads
 * append to the same vector through a shared pointer, so the log keeps the order of calls across
 * them. Each new ad is also kept here, which lets a test reach it later to fire its events.
 */
#include "sdk/ads/fake_ad_network.h"

namespace vm {

FakeAdNetwork::FakeAdNetwork() : calls_(std::make_shared<std::vector<std::string>>()) {}

void FakeAdNetwork::initialize(const std::string& app_id) {
    calls_->push_back("initialize " + app_id);
}

std::shared_ptr<BannerView> FakeAdNetwork::create_banner(const std::string& unit_id, AdSize size,
                                                         AdPosition position) {
    // The count is read before the banner is added, so banner#0 is also banner(0).
    std::string name = "banner#" + std::to_string(banners_.size());
    calls_->push_back(name + " create " + unit_id + " " + std::to_string(size.width) + "x" +
                      std::to_string(size.height) + " " + std::string(to_string(position)));
    banners_.push_back(
        std::make_shared<FakeBannerView>(calls_, std::move(name), unit_id, size, position));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> FakeAdNetwork::create_interstitial(const std::string& unit_id) {
    std::string name = "interstitial#" + std::to_string(interstitials_.size());
    calls_->push_back(name + " create " + unit_id);
    interstitials_.push_back(
        std::make_shared<FakeInterstitialAd>(calls_, std::move(name), unit_id));
    return interstitials_.back();
}

}  // namespace vm
