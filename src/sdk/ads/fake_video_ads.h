#pragma once
// A settable stand-in for the video-ad service: the test sets what it reports
// and reads back every initialise call. An initialise call makes it report
// itself initialised.

#include <string>
#include <vector>

#include "sdk/ads/video_ads.h"

namespace vm {

class FakeVideoAds final : public VideoAds {
  public:
    struct InitializeCall {
        std::string game_id;
        bool test_mode = false;
        friend bool operator==(const InitializeCall&, const InitializeCall&) = default;
    };

    bool is_supported() const override { return supported_; }
    bool is_initialized() const override { return initialized_; }
    void initialize(const std::string& game_id, bool test_mode) override {
        calls_.push_back({game_id, test_mode});
        initialized_ = true;
    }

    void set_supported(bool supported) { supported_ = supported; }
    void set_initialized(bool initialized) { initialized_ = initialized; }
    const std::vector<InitializeCall>& initialize_calls() const { return calls_; }

  private:
    bool supported_ = true;
    bool initialized_ = false;
    std::vector<InitializeCall> calls_;
};

}  // namespace vm
