#pragma once
// The video-ad service as the game uses it: it is only ever initialised.
// Main thread only.

#include <string>

namespace vm {

class VideoAds {
  public:
    virtual ~VideoAds() = default;

    virtual bool is_supported() const = 0;
    virtual bool is_initialized() const = 0;
    // game_id: the service's game identifier, a 7-digit decimal number as text.
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
};

}  // namespace vm
