#pragma once
// A banner of FakeAdNetwork: appends each call to the network's call log as
// "banner#<n> <operation>" and raises its events only when the test fires them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_position.h"
#include "sdk/ads/ad_size.h"
#include "sdk/ads/banner_view.h"

namespace vm {

class FakeBannerView final : public BannerView {
  public:
    FakeBannerView(std::shared_ptr<std::vector<std::string>> calls, std::string name,
                   std::string unit_id, AdSize size, AdPosition position);

    void load(const AdRequest& request) override;  // "banner#0 load {}"
    void show() override;
    void hide() override;
    void destroy() override;

    void fire_loaded() { on_loaded.raise(); }
    void fire_left_application() { on_left_application.raise(); }
    void fire_failed_to_load(std::string_view reason) { on_failed_to_load.raise(reason); }

    const std::string& unit_id() const { return unit_id_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

  private:
    void record(std::string_view operation);

    std::shared_ptr<std::vector<std::string>> calls_;
    std::string name_;
    std::string unit_id_;
    AdSize size_;
    AdPosition position_;
};

}  // namespace vm
