#pragma once
// The single ad manager: the one place that talks to the ad SDKs. It owns
// five banner slots and one interstitial, initialises the video-ad SDK, and
// shows or hides a named slot when the scenes ask. It is made once, in the
// splash scene, and survives every scene change.
//
// The SDK raises its loaded, closed and left-application events on the main
// thread, from the network's event dispatch at the start of a frame, so the
// handlers below touch the slots without locks.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_position.h"
#include "sdk/ads/ad_request.h"

namespace vm {

class AdNetwork;
class BannerView;
class InterstitialAd;
class VideoAds;

class Ads_Manager : public Behaviour {
    VM_BEHAVIOUR(Ads_Manager)
public:
    // The single live manager.
    static inline vm::Instance<Ads_Manager> Instance{"Ads_Manager"};

    Ads_Manager();

    // Settings, fixed when the manager is made (deployment values).
    std::string appID;
    std::string bannerSmallTL;
    std::string bannerSmallTR;
    std::string bannerLargeBL;
    std::string bannerLargeBR;
    std::string bannerSmallBL;
    AdPosition bannerSmallPositionTL = AdPosition::TopLeft;
    AdPosition bannerSmallPositionTR = AdPosition::TopRight;
    AdPosition bannerLargePositionBL = AdPosition::BottomLeft;
    AdPosition bannerLargePositionRight = AdPosition::BottomRight;
    AdPosition SmallAdmobBannerBL = AdPosition::BottomLeft;
    std::string interstitialID;
    std::string videoAdID;
    bool enableTestMode = false;
    // The video-ad service's product name, for its log lines.
    std::string videoAdService;

    // Run-time state: the five slots (null until requested) and the interstitial.
    std::shared_ptr<BannerView> smallbannerView;
    std::shared_ptr<BannerView> levelBannerView;
    std::shared_ptr<BannerView> largebannerView;
    std::shared_ptr<BannerView> largebannerViewRight;
    std::shared_ptr<BannerView> largebannerViewTL;
    std::shared_ptr<InterstitialAd> interstitial;
    bool SmallBannerOnceLoaded = false;
    bool levelBannerOnceLaded = false;
    bool LargeBannerOnceLoaded = false;
    bool LargeTLOnceLoaded = false;
    bool isAdInitialized = false;

    void wake() override;
    void start() override;

    void ShowSmallAdmobBannerTL();
    void ShowSmallAdmobBannerTR();
    void ShowLargeAdmobBannerBL();
    void ShowLargeAdmobBannerBR();
    void ShowSmallAdmobBannerBL();
    void HideSmallAdmobBannerTL();
    void HideSmallAdmobBannerTR();
    void HideLargeAdmobBannerBL();
    void HideLargeAdmobBannerBR();
    void HideLargeAdmobBannerTL();
    void HideSmallAdmobBannerBL();
    void DestroySmallBanner();
    void DestroyLargeBanner();
    void DestroyLargeBannerRight();
    void ShowInterstitial();
    void Show_Video_Admob();
    bool CheckInitialization();
    bool IsInternetConnection();
    void InitVideoAds();

private:
    // One banner slot's subscriptions, so a left-application handler can
    // take them off again.
    struct Subscriptions {
        AdHandlerToken loaded;
        AdHandlerToken left;
    };

    void InitializeAds();
    void RequestBanner();
    void RequestLargeBanner();
    void RequestLargeBannerRight();
    void RequestLargeBannerTL();
    void RequestLevelBanner();
    void RequestInterstitial();
    AdRequest CreateAdRequest() const { return {}; }

    void HandleAdLoaded() { SmallBannerOnceLoaded = true; }
    void HandleAdLeftApplication();
    void HandleLargeBannerAdLoaded() { LargeBannerOnceLoaded = true; }
    void HandleLargeBannerAdLeftApplication();
    void HandleLargeBannerAdLoadedTL() { LargeTLOnceLoaded = true; }
    void HandleLargeBannerAdLeftApplicationTL();
    void HandleLargeBannerAdLoadedLevel() { levelBannerOnceLaded = true; }
    void HandleLargeBannerAdLeftApplicationLevel();
    void HandleInterstitialLoaded() {}
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    // Creates a slot's banner, subscribes its two handlers, loads it hidden.
    void request_slot(std::shared_ptr<BannerView>& slot, const std::string& unit, bool large,
                      AdPosition position, Subscriptions& subs, void (Ads_Manager::*on_loaded)(),
                      void (Ads_Manager::*on_left)());
    void show_slot(const std::shared_ptr<BannerView>& slot, bool loaded);
    static void hide_slot(const std::shared_ptr<BannerView>& slot, bool loaded);
    static BannerView& require_banner(const std::shared_ptr<BannerView>& slot);
    static void unsubscribe(const std::shared_ptr<BannerView>& slot, Subscriptions& subs);
    bool network_reachable();
    AdNetwork& network();

    Subscriptions small_tl_subs_, small_tr_subs_, large_bl_subs_, large_br_subs_, small_bl_subs_;
    AdHandlerToken interstitial_loaded_, interstitial_closed_, interstitial_left_;
};

}  // namespace vm
