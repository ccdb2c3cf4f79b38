/*
 * Keeps five banners and one interstitial requested in advance and shows or hides them on demand.
 * InitializeAds starts the network and the video service and fills every slot; it runs from start
 * when the network is reachable, otherwise from the first later call that finds isAdInitialized
 * false. Each banner slot goes with a loaded flag, which the show and hide calls test before
 * touching the banner. SDK events come back through handlers that hold the manager by handle. Most
 * public operations run inside catch_all, so that an SDK error does not reach their caller.
 */
#include "services/ads_manager.h"

#include "engine/core/catch_all.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "sdk/ads/ad_ids.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/ad_size.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/interstitial_ad.h"
#include "sdk/ads/video_ads.h"
#include "vm_deployment.h"

namespace vm {

namespace {
constexpr const char* kTag = "Ads_Manager";
}

// Built once, on the first call. The strings are independent of the C++ names, so renaming a
// member leaves its registered name as it was. The event handlers, CheckInitialization and
// IsInternetConnection are not registered.
const ClassInfo& Ads_Manager::static_class_info() {
    using A = Ads_Manager;
    static const ClassInfo info =
        ClassInfo::define<A>("Ads_Manager")
            .op("ShowSmallAdmobBannerTL", &A::ShowSmallAdmobBannerTL)
            .op("ShowSmallAdmobBannerTR", &A::ShowSmallAdmobBannerTR)
            .op("ShowLargeAdmobBannerBL", &A::ShowLargeAdmobBannerBL)
            .op("ShowLargeAdmobBannerBR", &A::ShowLargeAdmobBannerBR)
            .op("ShowSmallAdmobBannerBL", &A::ShowSmallAdmobBannerBL)
            .op("HideSmallAdmobBannerTL", &A::HideSmallAdmobBannerTL)
            .op("HideSmallAdmobBannerTR", &A::HideSmallAdmobBannerTR)
            .op("HideLargeAdmobBannerBL", &A::HideLargeAdmobBannerBL)
            .op("HideLargeAdmobBannerBR", &A::HideLargeAdmobBannerBR)
            .op("HideLargeAdmobBannerTL", &A::HideLargeAdmobBannerTL)
            .op("HideSmallAdmobBannerBL", &A::HideSmallAdmobBannerBL)
            .op("DestroySmallBanner", &A::DestroySmallBanner)
            .op("DestroyLargeBanner", &A::DestroyLargeBanner)
            .op("DestroyLargeBannerRight", &A::DestroyLargeBannerRight)
            .op("ShowInterstitial", &A::ShowInterstitial)
            .op("Show_Video_Admob", &A::Show_Video_Admob)
            .op("InitVideoAds", &A::InitVideoAds)
            .op("InitializeAds", &A::InitializeAds)
            .op("RequestBanner", &A::RequestBanner)
            .op("RequestLargeBanner", &A::RequestLargeBanner)
            .op("RequestLargeBannerRight", &A::RequestLargeBannerRight)
            .op("RequestLargeBannerTL", &A::RequestLargeBannerTL)
            .op("RequestLevelBanner", &A::RequestLevelBanner)
            .op("RequestInterstitial", &A::RequestInterstitial)
            .field("appID", &A::appID)
            .field("bannerSmallTL", &A::bannerSmallTL)
            .field("bannerSmallTR", &A::bannerSmallTR)
            .field("bannerLargeBL", &A::bannerLargeBL)
            .field("bannerLargeBR", &A::bannerLargeBR)
            .field("bannerSmallBL", &A::bannerSmallBL)
            .field("bannerSmallPositionTL", &A::bannerSmallPositionTL)
            .field("bannerSmallPositionTR", &A::bannerSmallPositionTR)
            .field("bannerLargePositionBL", &A::bannerLargePositionBL)
            .field("bannerLargePositionRight", &A::bannerLargePositionRight)
            .field("SmallAdmobBannerBL", &A::SmallAdmobBannerBL)
            .field("smallbannerView", &A::smallbannerView)
            .field("levelBannerView", &A::levelBannerView)
            .field("largebannerView", &A::largebannerView)
            .field("largebannerViewRight", &A::largebannerViewRight)
            .field("largebannerViewTL", &A::largebannerViewTL)
            .field("interstitial", &A::interstitial)
            .field("interstitialID", &A::interstitialID)
            .field("videoAdID", &A::videoAdID)
            .field("enableTestMode", &A::enableTestMode)
            .field("SmallBannerOnceLoaded", &A::SmallBannerOnceLoaded)
            .field("levelBannerOnceLaded", &A::levelBannerOnceLaded)
            .field("LargeBannerOnceLoaded", &A::LargeBannerOnceLoaded)
            .field("LargeTLOnceLoaded", &A::LargeTLOnceLoaded)
            .field("isAdInitialized", &A::isAdInitialized)
            .static_field("Instance", &A::Instance)
            .field("videoAdService", &A::videoAdService)
            .build();
    return info;
}

// Starts from the deployment's ids; start replaces the banner and interstitial ones in test mode.
Ads_Manager::Ads_Manager()
    : appID(deployment::kAdAppId),
      bannerSmallTL(deployment::kBannerSmallTL),
      bannerSmallTR(deployment::kBannerSmallTR),
      bannerLargeBL(deployment::kBannerLargeBL),
      bannerLargeBR(deployment::kBannerLargeBR),
      bannerSmallBL(deployment::kBannerSmallBL),
      interstitialID(deployment::kInterstitial),
      videoAdID(deployment::kVideoAdGameId),
      enableTestMode(deployment::kAdTestMode),
      videoAdService(deployment::kVideoAdService) {}

// Looked up at each call, so the manager keeps no reference to the service.
AdNetwork& Ads_Manager::network() {
    return world_ref().services().get<AdNetwork>();
}

// Every state other than NotReachable counts as reachable, whatever the kind of connection.
bool Ads_Manager::network_reachable() {
    return platform().reachability() != NetworkReachability::NotReachable;
}

// --- Life ----------------------------------------------------------------

void Ads_Manager::wake() {
    catch_all([&] {
        platform().set_sleep_timeout(Platform::kSleepNever);
        // A second manager destroys its own object and leaves before touching Instance, so the
        // first one keeps the role along with its loaded banners.
        if (Instance.exists() && Instance.get() != this) {
            object().destroy();
            return;
        }
        Instance.set(*this);
        // Reached only by the manager that became Instance; a duplicate is never marked
        // persistent.
        world_ref().mark_persistent(object());
    });
}

void Ads_Manager::start() {
    catch_all([&] {
        // Must come before InitializeAds, which reads these ids when it creates the ads. All five
        // banner slots then share one test unit.
        if (enableTestMode) {
            bannerSmallTL = bannerSmallTR = bannerLargeBL = bannerLargeBR = bannerSmallBL =
                std::string(kTestBannerUnitId);
            interstitialID = std::string(kTestInterstitialUnitId);
        }
        // Cleared before any banner is requested, so that show_slot and hide_slot leave a banner
        // alone until its flag is set.
        SmallBannerOnceLoaded = levelBannerOnceLaded = LargeBannerOnceLoaded = LargeTLOnceLoaded =
            false;
        // Starting offline is no error: the flag stays false, and the first show call made with a
        // connection initialises instead.
        if (network_reachable())
            InitializeAds();
        else
            isAdInitialized = false;
    });
}

void Ads_Manager::InitializeAds() {
    // Set before any SDK call, so that a failing call cannot start a second
    // initialisation later.
    isAdInitialized = true;
    // The network is initialised before any ad is requested from it. An exception here or in a
    // request skips the requests after it and goes to the caller; InitVideoAds catches its own, so
    // a video failure does not cost the banners.
    network().initialize(appID);
    InitVideoAds();
    RequestBanner();
    RequestLargeBanner();
    RequestLargeBannerRight();
    RequestLargeBannerTL();
    RequestLevelBanner();
    RequestInterstitial();
}

void Ads_Manager::InitVideoAds() {
    catch_all([&] {
        // Tested before the service is looked up, so a missing id is reported even where video ads
        // are unsupported. videoAdService is only a name for the log texts.
        if (videoAdID.empty()) {
            Log::error(
                kTag, "Failed to initialize " + videoAdService + " Ads. Game ID is null or empty.");
            return;
        }
        auto& video = world_ref().services().get<VideoAds>();
        if (!video.is_supported()) {
            Log::warning(
                kTag, "Unable to initialize " + videoAdService + " Ads. Platform not supported.");
            return;
        }
        // The service is not owned by the manager and may already be running, in which case it is
        // not started twice.
        if (video.is_initialized()) {
            Log::info(kTag, videoAdService + " Ads is already initialized.");
            return;
        }
        video.initialize(videoAdID, enableTestMode);
    });
}

// --- Banner slots --------------------------------------------------------

void Ads_Manager::request_slot(std::shared_ptr<BannerView>& slot, const std::string& unit,
                               bool large, AdPosition position, Subscriptions& subs,
                               void (Ads_Manager::*on_loaded)(), void (Ads_Manager::*on_left)()) {
    // A filled slot is left as it is, so repeated requests neither create a second banner nor
    // subscribe the handlers twice.
    if (slot) return;
    slot =
        network().create_banner(unit, large ? AdSize::MediumRectangle : AdSize::Banner, position);
    // The handlers hold the manager by handle: a late event after the
    // manager is gone finds nothing to call.
    auto self = handle_as<Ads_Manager>();
    // The tokens are kept in subs, because unsubscribe needs them to take these two handlers off
    // again.
    subs.loaded = slot->on_loaded.subscribe([self, on_loaded] {
        if (auto* m = self.get()) (m->*on_loaded)();
    });
    subs.left = slot->on_left_application.subscribe([self, on_left] {
        if (auto* m = self.get()) (m->*on_left)();
    });
    // Loading comes after subscribing, so that no loaded event can be missed. The banner is hidden
    // at once, so it stays off the screen until a show call asks for it.
    slot->load(CreateAdRequest());
    slot->hide();
}

// The five requests differ only in what they pass on: slot, ad unit, size, position, tokens and
// the two handlers.
void Ads_Manager::RequestBanner() {
    request_slot(smallbannerView, bannerSmallTL, false, bannerSmallPositionTL, small_tl_subs_,
                 &Ads_Manager::HandleAdLoaded, &Ads_Manager::HandleAdLeftApplication);
}

void Ads_Manager::RequestLargeBanner() {
    request_slot(largebannerView, bannerLargeBL, true, bannerLargePositionBL, large_bl_subs_,
                 &Ads_Manager::HandleLargeBannerAdLoaded,
                 &Ads_Manager::HandleLargeBannerAdLeftApplication);
}

// Shares its handlers with the other large banner but keeps its own slot and tokens.
void Ads_Manager::RequestLargeBannerRight() {
    request_slot(largebannerViewRight, bannerLargeBR, true, bannerLargePositionRight,
                 large_br_subs_, &Ads_Manager::HandleLargeBannerAdLoaded,
                 &Ads_Manager::HandleLargeBannerAdLeftApplication);
}

// Despite its name this requests a small banner, with the unit bannerSmallBL and the position in
// SmallAdmobBannerBL. The calls ending in SmallAdmobBannerBL work on this slot.
void Ads_Manager::RequestLargeBannerTL() {
    request_slot(largebannerViewTL, bannerSmallBL, false, SmallAdmobBannerBL, small_bl_subs_,
                 &Ads_Manager::HandleLargeBannerAdLoadedTL,
                 &Ads_Manager::HandleLargeBannerAdLeftApplicationTL);
}

// Fills the slot that ShowSmallAdmobBannerTR and HideSmallAdmobBannerTR use.
void Ads_Manager::RequestLevelBanner() {
    request_slot(levelBannerView, bannerSmallTR, false, bannerSmallPositionTR, small_tr_subs_,
                 &Ads_Manager::HandleLargeBannerAdLoadedLevel,
                 &Ads_Manager::HandleLargeBannerAdLeftApplicationLevel);
}

// Only the handlers go. The banner stays in its slot and the loaded flag is untouched, so it can
// still be shown and hidden.
void Ads_Manager::unsubscribe(const std::shared_ptr<BannerView>& slot, Subscriptions& subs) {
    if (!slot) return;
    slot->on_loaded.unsubscribe(subs.loaded);
    slot->on_left_application.unsubscribe(subs.left);
}

// Runs from the very event it unsubscribes from, as do the other handlers for leaving the
// application.
void Ads_Manager::HandleAdLeftApplication() {
    unsubscribe(smallbannerView, small_tl_subs_);
}
// The large pair shares one pair of handlers, which always leaves the
// bottom-left banner.
void Ads_Manager::HandleLargeBannerAdLeftApplication() {
    unsubscribe(largebannerView, large_bl_subs_);
}
void Ads_Manager::HandleLargeBannerAdLeftApplicationTL() {
    unsubscribe(largebannerViewTL, small_bl_subs_);
}
void Ads_Manager::HandleLargeBannerAdLeftApplicationLevel() {
    unsubscribe(levelBannerView, small_tr_subs_);
}

// The flag is passed by value, as it was when the call was made. Offline the call does nothing.
// Online but uninitialised it only starts the initialisation, and a later call shows the banner
// once its flag is set.
void Ads_Manager::show_slot(const std::shared_ptr<BannerView>& slot, bool loaded) {
    if (!network_reachable()) return;
    if (!isAdInitialized) {
        InitializeAds();
        return;
    }
    // A show before the load is not remembered.
    if (loaded) require_banner(slot).show();
}

// Needs no network and starts nothing, so a visible banner can be taken down after the connection
// is lost.
void Ads_Manager::hide_slot(const std::shared_ptr<BannerView>& slot, bool loaded) {
    if (loaded) require_banner(slot).hide();
}

BannerView& Ads_Manager::require_banner(const std::shared_ptr<BannerView>& slot) {
    // Only a request that failed half-way could leave a loaded flag without
    // its banner; end the operation with an error rather than a null call.
    if (!slot) throw MissingObject("the banner slot was never requested");
    return *slot;
}

void Ads_Manager::ShowSmallAdmobBannerTL() {
    // The slot and its flag must belong together here; a flag from another slot would let a banner
    // be shown before it has loaded.
    catch_all([&] { show_slot(smallbannerView, SmallBannerOnceLoaded); });
}
void Ads_Manager::ShowSmallAdmobBannerTR() {
    catch_all([&] { show_slot(levelBannerView, levelBannerOnceLaded); });
}
void Ads_Manager::ShowLargeAdmobBannerBL() {
    catch_all([&] { show_slot(largebannerView, LargeBannerOnceLoaded); });
}
// Both large banners go by the one flag LargeBannerOnceLoaded.
void Ads_Manager::ShowLargeAdmobBannerBR() {
    catch_all([&] { show_slot(largebannerViewRight, LargeBannerOnceLoaded); });
}
void Ads_Manager::ShowSmallAdmobBannerBL() {
    catch_all([&] { show_slot(largebannerViewTL, LargeTLOnceLoaded); });
}
void Ads_Manager::HideSmallAdmobBannerTL() {
    catch_all([&] { hide_slot(smallbannerView, SmallBannerOnceLoaded); });
}
void Ads_Manager::HideSmallAdmobBannerTR() {
    catch_all([&] { hide_slot(levelBannerView, levelBannerOnceLaded); });
}
void Ads_Manager::HideLargeAdmobBannerBL() {
    catch_all([&] { hide_slot(largebannerView, LargeBannerOnceLoaded); });
}
void Ads_Manager::HideLargeAdmobBannerBR() {
    catch_all([&] { hide_slot(largebannerViewRight, LargeBannerOnceLoaded); });
}
// Acts on the same slot and flag as HideSmallAdmobBannerBL, but never starts the initialisation.
void Ads_Manager::HideLargeAdmobBannerTL() {
    catch_all([&] { hide_slot(largebannerViewTL, LargeTLOnceLoaded); });
}

void Ads_Manager::HideSmallAdmobBannerBL() {
    catch_all([&] {
        // Starts the initialisation even without a network test.
        if (!isAdInitialized) {
            // Returning afterwards leaves nothing visible, because request_slot hides each banner
            // it creates.
            InitializeAds();
            return;
        }
        hide_slot(largebannerViewTL, LargeTLOnceLoaded);
    });
}

void Ads_Manager::DestroySmallBanner() {
    catch_all([&] {
        // The test covers a slot not requested yet. The pointer stays in the slot, so a later
        // RequestBanner finds it filled and returns early.
        if (smallbannerView) smallbannerView->destroy();
    });
}
void Ads_Manager::DestroyLargeBanner() {
    catch_all([&] {
        if (largebannerView) largebannerView->destroy();
    });
}
void Ads_Manager::DestroyLargeBannerRight() {
    catch_all([&] {
        if (largebannerViewRight) largebannerViewRight->destroy();
    });
}

// --- Interstitial --------------------------------------------------------

void Ads_Manager::RequestInterstitial() {
    // Unlike a banner slot, this one is replaced on every call, since each closed interstitial is
    // followed by a new request. The new tokens overwrite those of the previous ad.
    interstitial = network().create_interstitial(interstitialID);
    auto self = handle_as<Ads_Manager>();
    interstitial_loaded_ = interstitial->on_loaded.subscribe([self] {
        if (auto* m = self.get()) m->HandleInterstitialLoaded();
    });
    interstitial_closed_ = interstitial->on_closed.subscribe([self] {
        if (auto* m = self.get()) m->HandleInterstitialClosed();
    });
    interstitial_left_ = interstitial->on_left_application.subscribe([self] {
        if (auto* m = self.get()) m->HandleInterstitialLeftApplication();
    });
    // Last, so that all three handlers are in place before the first event can arrive.
    interstitial->load(CreateAdRequest());
}

void Ads_Manager::HandleInterstitialClosed() {
    // Prepares the next interstitial as soon as this one is closed. The ad is replaced while its
    // own closed event is still running.
    catch_all([&] { RequestInterstitial(); });
}

void Ads_Manager::HandleInterstitialLeftApplication() {
    if (!interstitial) return;
    // The tokens belong to the ad now in interstitial. As the closed handler goes too, closing
    // this ad no longer requests the next one.
    interstitial->on_loaded.unsubscribe(interstitial_loaded_);
    interstitial->on_closed.unsubscribe(interstitial_closed_);
    interstitial->on_left_application.unsubscribe(interstitial_left_);
}

void Ads_Manager::ShowInterstitial() {
    catch_all([&] {
        if (!network_reachable()) return;
        if (!isAdInitialized) {
            InitializeAds();
            return;
        }
        Log::info(kTag, "Log::info(\"" + videoAdService + " Ads i\");");
        // Asks the ad itself instead of keeping a flag. If it has not loaded, the call ends
        // without showing anything and is not remembered.
        if (interstitial && interstitial->is_loaded()) interstitial->show();
    });
}

void Ads_Manager::Show_Video_Admob() {
    catch_all([&] {
        if (!network_reachable()) return;
        if (!isAdInitialized) {
            InitializeAds();
            return;
        }
        Log::info(kTag, videoAdService + " Ads i");
        // Shows the interstitial, not a video; ShowInterstitial repeats the two tests above and
        // catches its own errors.
        ShowInterstitial();
    });
}

// True only if initialisation had already begun before the call. The call that starts it returns
// false, and the next one returns true.
bool Ads_Manager::CheckInitialization() {
    bool initialised = false;
    catch_all([&] {
        if (isAdInitialized) {
            initialised = true;
            return;
        }
        InitializeAds();
    });
    return initialised;
}

bool Ads_Manager::IsInternetConnection() {
    // Stays false if the platform query throws, so a failed query counts as no connection.
    bool reachable = false;
    catch_all([&] { reachable = network_reachable(); });
    return reachable;
}

}  // namespace vm
