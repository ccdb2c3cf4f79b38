#pragma once
// A banner of the ad network, created by AdNetwork::create_banner.
//
// Like the real network's banners, a banner appears by itself once it has
// loaded unless it was hidden: show() and hide() set whether it is wanted on
// the screen, loading decides whether there is anything to show. The game
// therefore hides a banner right after asking it to load, so that it loads
// invisibly. After destroy() the banner is gone for good: show, hide and load
// do nothing and it raises no more events.
//
// Main thread only. Events are raised on the main thread by the network's
// event dispatch, after the load completed somewhere else.

#include <string_view>

#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_request.h"

namespace vm {

class BannerView {
  public:
    virtual ~BannerView() = default;

    // Asks for an ad; completes later with on_loaded or on_failed_to_load,
    // or never when the device has no network.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    AdEvent<> on_loaded;
    // The player left the game through the banner (it opened a page).
    AdEvent<> on_left_application;
    // With the network's reason ("No fill"...). The game does not listen to it.
    AdEvent<std::string_view> on_failed_to_load;
};

}  // namespace vm
