#pragma once
// The video-ad service on the desktop: supported unless told otherwise. It
// initialises like the real service: once, and only with a game identifier of
// the right form (a malformed one logs a warning and leaves it uninitialised).
// A second initialisation is ignored.

#include <string>

#include "sdk/ads/video_ads.h"

namespace vm {

class SimulatedVideoAds final : public VideoAds {
  public:
    explicit SimulatedVideoAds(bool supported = true) : supported_(supported) {}

    bool is_supported() const override { return supported_; }
    bool is_initialized() const override { return initialized_; }
    void initialize(const std::string& game_id, bool test_mode) override;

    // What the successful initialisation was given.
    const std::string& game_id() const { return game_id_; }
    bool test_mode() const { return test_mode_; }

  private:
    bool supported_;
    bool initialized_ = false;
    std::string game_id_;
    bool test_mode_ = false;
};

}  // namespace vm
