#pragma once
// A recording stand-in for the ad network, for unit tests of the code that
// uses one. Synchronous: nothing loads by itself. Every call, on the network
// and on the ads it created, is appended in order to one call log:
//
//     initialize ca-app-pub-1234567890123456~1234567890
//     banner#0 create ca-app-pub-1234567890123456/1111111111 320x50 TopLeft
//     banner#0 load {}
//     banner#0 hide
//     interstitial#0 create ca-app-pub-1234567890123456/2222222222
//     interstitial#0 is_loaded
//
// Banners and interstitials are numbered apart, from 0, in creation order.
// The test then fires the ads' events by hand.

#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/ad_network.h"
#include "sdk/ads/fake_banner_view.h"
#include "sdk/ads/fake_interstitial_ad.h"

namespace vm {

class FakeAdNetwork final : public AdNetwork {
  public:
    FakeAdNetwork();

    void initialize(const std::string& app_id) override;
    std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size,
                                              AdPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;

    const std::vector<std::string>& calls() const { return *calls_; }
    void clear_calls() { calls_->clear(); }

    // Throw std::out_of_range for an index that was never created.
    std::size_t banner_count() const { return banners_.size(); }
    FakeBannerView& banner(std::size_t index) { return *banners_.at(index); }
    std::size_t interstitial_count() const { return interstitials_.size(); }
    FakeInterstitialAd& interstitial(std::size_t index) { return *interstitials_.at(index); }

  private:
    // Shared with the ads, which may outlive the network in a test.
    std::shared_ptr<std::vector<std::string>> calls_;
    std::vector<std::shared_ptr<FakeBannerView>> banners_;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials_;
};

}  // namespace vm
