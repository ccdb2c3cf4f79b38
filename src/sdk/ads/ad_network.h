#pragma once
// The banner and interstitial ad network as the game sees it: initialise it
// once with the application identifier, then create ads from unit
// identifiers. The objects returned stay valid for as long as the caller
// holds them, even past the network itself (they then never load).
//
// Main thread only.

#include <memory>
#include <string>

#include "sdk/ads/ad_position.h"
#include "sdk/ads/ad_size.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/interstitial_ad.h"

namespace vm {

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void initialize(const std::string& app_id) = 0;
    virtual std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size,
                                                      AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
};

}  // namespace vm
