#pragma once
// An interstitial of FakeAdNetwork: appends each call, is_loaded included, to
// the network's call log as "interstitial#<n> <operation>". It answers
// is_loaded from its loaded flag, which fire_loaded and set_loaded set; like
// the real network it is shown once, so show() of a loaded ad clears the flag.
// Events are raised only when the test fires them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/interstitial_ad.h"

namespace vm {

class FakeInterstitialAd final : public InterstitialAd {
  public:
    FakeInterstitialAd(std::shared_ptr<std::vector<std::string>> calls, std::string name,
                       std::string unit_id);

    void load(const AdRequest& request) override;
    bool is_loaded() const override;
    void show() override;
    void destroy() override;

    void set_loaded(bool loaded) { loaded_ = loaded; }
    void fire_loaded();
    void fire_closed() { on_closed.raise(); }
    void fire_left_application() { on_left_application.raise(); }
    void fire_failed_to_load(std::string_view reason) { on_failed_to_load.raise(reason); }

    const std::string& unit_id() const { return unit_id_; }

  private:
    void record(std::string_view operation) const;

    std::shared_ptr<std::vector<std::string>> calls_;
    std::string name_;
    std::string unit_id_;
    bool loaded_ = false;
};

}  // namespace vm
