#pragma once
// A full-screen interstitial of the ad network, created by
// AdNetwork::create_interstitial.
//
// An interstitial is shown once: show() takes a loaded ad off the loaded state
// and puts it on the screen until the player closes it (on_closed). Showing
// one that has not loaded does nothing. After destroy() it does nothing and
// raises no more events.
//
// Main thread only; events are raised on the main thread by the network's
// event dispatch.

#include <string_view>

#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_request.h"

namespace vm {

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;

    // Completes later with on_loaded or on_failed_to_load, or never when the
    // device has no network.
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;

    AdEvent<> on_loaded;
    AdEvent<> on_closed;
    // The player left the game through the ad; its close still follows.
    AdEvent<> on_left_application;
    AdEvent<std::string_view> on_failed_to_load;
};

}  // namespace vm
