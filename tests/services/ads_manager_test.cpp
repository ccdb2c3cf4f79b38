/*
 * Drives the ads manager against fake banner, interstitial and video services and checks the calls
 * it makes on them. The fixture loads a disabled manager with its ids filled in; enable() then
 * sets the reachability and switches the manager on, which runs its start-up. Tests fire the ad
 * events by hand and compare the fake network's journal, often cleared after start-up so that only
 * the calls under test remain. Ads are addressed by creation number, so the order in which the
 * manager requests its slots is part of what the tests rely on.
 */
#include "services/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "sdk/ads/ad_ids.h"
#include "sdk/ads/fake_ad_network.h"
#include "sdk/ads/fake_video_ads.h"
#include "support/memory_pref_store.h"
#include "support/scene_test.h"

namespace vm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kApp = "ca-app-pub-1111222233334444~5555555555";
// Every slot gets an id of its own, so a "create" line in the journal shows which field the
// manager used for which banner.
constexpr const char* kTL = "ca-app-pub-1111222233334444/1000000001";
constexpr const char* kTR = "ca-app-pub-1111222233334444/1000000002";
constexpr const char* kBL = "ca-app-pub-1111222233334444/1000000003";
constexpr const char* kBR = "ca-app-pub-1111222233334444/1000000004";
constexpr const char* kSmallBL = "ca-app-pub-1111222233334444/1000000005";
constexpr const char* kInter = "ca-app-pub-1111222233334444/1000000006";

// Banner numbers in the fake network, in the order the manager requests them.
enum Banner { kSmallTL = 0, kLargeBL = 1, kLargeBR = 2, kSmallBLBanner = 3, kSmallTR = 4 };

struct AdsManagerTest : test::SceneTest {
    test::MemoryPrefStore store;
    HeadlessPlatform platform;
    FakeAdNetwork network;
    FakeVideoAds video;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    // Has to stay below log: members are initialised in declaration order, and this one is built
    // from it.
    ScopedLogSink capture{log};
    SceneObject* holder = nullptr;
    Ads_Manager* ads = nullptr;

    void SetUp() override {
        // The services go in before the scene is loaded, because the manager already uses the
        // platform when it wakes during the load.
        world.set_services({&store, &platform});
        world.services().provide<AdNetwork>(&network);
        world.services().provide<VideoAds>(&video);
        load([&](Scene& s) {
            holder = &s.create("AdsManager");
            ads = &holder->add<Ads_Manager>();
            // The ids below are assigned only after the component exists, so its start-up is held
            // back until enable(). Tests also use the gap to change fields such as enableTestMode.
            ads->set_enabled(false);
            ads->appID = kApp;
            ads->bannerSmallTL = kTL;
            ads->bannerSmallTR = kTR;
            ads->bannerLargeBL = kBL;
            ads->bannerLargeBR = kBR;
            ads->bannerSmallBL = kSmallBL;
            ads->interstitialID = kInter;
            ads->videoAdID = "1234567";
            ads->enableTestMode = false;
        });
    }

    // The splash's loadAds: the manager's start-up runs.
    void enable(bool network_up = true) {
        platform.set_reachability(network_up ? NetworkReachability::ViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
        // The reachability is set before this line because the start-up depends on it: without a
        // network it requests nothing. settle() then lets the start-up finish before the test
        // looks at the calls.
        ads->set_enabled(true);
        world.settle();
    }
    void set_network(bool up) {
        // Uses mobile data where enable() uses the local network, so the tests cover both kinds of
        // connection as "network up".
        platform.set_reachability(up ? NetworkReachability::ViaCarrierData
                                     : NetworkReachability::NotReachable);
    }
    // Calls made since the last clear, for one ad ("banner#2").
    std::vector<std::string> calls_of(const std::string& ad) const {
        // A call counts when its text starts with the ad's name and a space; the space keeps
        // "banner#1" from matching "banner#10". For "banner#2", the entry "banner#2 show" comes
        // back as "show".
        std::vector<std::string> out;
        for (const auto& c : network.calls())
            if (c.rfind(ad + " ", 0) == 0) out.push_back(c.substr(ad.size() + 1));
        return out;
    }
    static std::string banner(int n) { return "banner#" + std::to_string(n); }
};

TEST_F(AdsManagerTest, WakeKeepsTheScreenOnAndRegistersASurvivingSingleManager) {
    EXPECT_EQ(platform.sleep_timeout(), Platform::kSleepNever);
    EXPECT_EQ(Ads_Manager::Instance.get(), ads);
    // The manager has been moved out of the scene that created it, which is what lets it live on
    // when another scene is loaded.
    EXPECT_EQ(holder->scene(), &world.persistent_scene());
    // Disabled in the scene: nothing is requested until it is enabled.
    EXPECT_THAT(network.calls(), IsEmpty());
}

TEST_F(AdsManagerTest, StartUpWithNetworkInitialisesAndRequestsEverySlotHiddenInOrder) {
    enable();
    EXPECT_TRUE(ads->isAdInitialized);
    // The list is exact: each banner is created, loaded and hidden before the next is begun, so
    // none appears merely because it has loaded. The interstitial comes last and gets no hide.
    EXPECT_THAT(
        network.calls(),
        ElementsAre(std::string("initialize ") + kApp,
                    std::string("banner#0 create ") + kTL + " 320x50 TopLeft", "banner#0 load {}",
                    "banner#0 hide", std::string("banner#1 create ") + kBL + " 300x250 BottomLeft",
                    "banner#1 load {}", "banner#1 hide",
                    std::string("banner#2 create ") + kBR + " 300x250 BottomRight",
                    "banner#2 load {}", "banner#2 hide",
                    std::string("banner#3 create ") + kSmallBL + " 320x50 BottomLeft",
                    "banner#3 load {}", "banner#3 hide",
                    std::string("banner#4 create ") + kTR + " 320x50 TopRight", "banner#4 load {}",
                    "banner#4 hide", std::string("interstitial#0 create ") + kInter,
                    "interstitial#0 load {}"));
    EXPECT_THAT(video.initialize_calls(),
                ElementsAre(FakeVideoAds::InitializeCall{"1234567", false}));
}

TEST_F(AdsManagerTest, StartUpWithoutNetworkRequestsNothingUntilAShowWithNetwork) {
    enable(false);
    EXPECT_FALSE(ads->isAdInitialized);
    EXPECT_THAT(network.calls(), IsEmpty());

    ads->ShowSmallAdmobBannerTL();
    EXPECT_THAT(network.calls(), IsEmpty()) << "no network: the show does nothing";

    set_network(true);
    // This show finds the manager uninitialised and is spent on requesting all the slots. A loaded
    // event and another show are needed before banner#0 appears.
    ads->ShowSmallAdmobBannerTL();
    EXPECT_TRUE(ads->isAdInitialized);
    EXPECT_EQ(network.banner_count(), 5u);
    EXPECT_THAT(calls_of(banner(kSmallTL)),
                ElementsAre(::testing::StartsWith("create"), "load {}", "hide"))
        << "the initialising show shows nothing";

    network.banner(kSmallTL).fire_loaded();
    ads->ShowSmallAdmobBannerTL();
    EXPECT_EQ(calls_of(banner(kSmallTL)).back(), "show");
}

TEST_F(AdsManagerTest, AShowBeforeTheLoadIsNotRemembered) {
    enable();
    network.clear_calls();
    ads->ShowSmallAdmobBannerTR();
    network.banner(kSmallTR).fire_loaded();
    // The loaded event sets the slot's flag but does not make up for the earlier show, so the
    // journal stays empty until the next one.
    EXPECT_THAT(network.calls(), IsEmpty());
    EXPECT_TRUE(ads->levelBannerOnceLaded);
    ads->ShowSmallAdmobBannerTR();
    EXPECT_THAT(calls_of(banner(kSmallTR)), ElementsAre("show"));
}

TEST_F(AdsManagerTest, WithoutNetworkShowsDoNothingButHidesStillWork) {
    enable();
    // Hides do nothing for a banner that never loaded, so the flag is set first. After that,
    // losing the network is what separates the ignored show from the hide that works.
    network.banner(kSmallTL).fire_loaded();
    network.clear_calls();
    set_network(false);
    ads->ShowSmallAdmobBannerTL();
    EXPECT_THAT(network.calls(), IsEmpty());
    ads->HideSmallAdmobBannerTL();
    EXPECT_THAT(calls_of(banner(kSmallTL)), ElementsAre("hide"));
}

TEST_F(AdsManagerTest, HidesOfBannersThatNeverLoadedDoNothing) {
    enable();
    network.clear_calls();
    ads->HideSmallAdmobBannerTL();
    ads->HideSmallAdmobBannerTR();
    ads->HideLargeAdmobBannerBL();
    ads->HideLargeAdmobBannerBR();
    ads->HideLargeAdmobBannerTL();
    // The journal stays empty here only because the start-up has already initialised the manager;
    // on an uninitialised one this call would start the initialisation.
    ads->HideSmallAdmobBannerBL();
    EXPECT_THAT(network.calls(), IsEmpty());
}

TEST_F(AdsManagerTest, EitherLargeBannerLoadingLetsBothLargeSlotsShow) {
    enable();
    network.clear_calls();
    // Only the bottom-left banner loads, yet banner#2 is shown as well: the two large slots share
    // one loaded flag, LargeBannerOnceLoaded.
    network.banner(kLargeBL).fire_loaded();
    ads->ShowLargeAdmobBannerBR();
    ads->ShowLargeAdmobBannerBL();
    EXPECT_THAT(network.calls(), ElementsAre("banner#2 show", "banner#1 show"));
    ads->HideLargeAdmobBannerBR();
    EXPECT_EQ(network.calls().back(), "banner#2 hide");
}

TEST_F(AdsManagerTest, EachShowAndHideReachesItsOwnSlot) {
    struct Case {
        void (Ads_Manager::*show)();
        void (Ads_Manager::*hide)();
        int banner;
    };
    enable();
    // Sets every loaded flag up front, so no case below depends on an earlier one.
    for (int b = 0; b < 5; ++b)
        network.banner(static_cast<std::size_t>(b)).fire_loaded();
    // The small bottom-left banner appears twice because two hides reach it: its own and
    // HideLargeAdmobBannerTL(), which acts on this slot in spite of its name.
    const Case cases[] = {
        {&Ads_Manager::ShowSmallAdmobBannerTL, &Ads_Manager::HideSmallAdmobBannerTL, kSmallTL},
        {&Ads_Manager::ShowSmallAdmobBannerTR, &Ads_Manager::HideSmallAdmobBannerTR, kSmallTR},
        {&Ads_Manager::ShowLargeAdmobBannerBL, &Ads_Manager::HideLargeAdmobBannerBL, kLargeBL},
        {&Ads_Manager::ShowLargeAdmobBannerBR, &Ads_Manager::HideLargeAdmobBannerBR, kLargeBR},
        {&Ads_Manager::ShowSmallAdmobBannerBL, &Ads_Manager::HideLargeAdmobBannerTL,
         kSmallBLBanner},
        {&Ads_Manager::ShowSmallAdmobBannerBL, &Ads_Manager::HideSmallAdmobBannerBL,
         kSmallBLBanner},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the exact match also proves that no other slot was touched.
        network.clear_calls();
        (ads->*c.show)();
        (ads->*c.hide)();
        EXPECT_THAT(network.calls(),
                    ElementsAre(banner(c.banner) + " show", banner(c.banner) + " hide"));
    }
}

TEST_F(AdsManagerTest, HideSmallBottomLeftInitialisesWithoutNetwork) {
    enable(false);
    // Unlike the shows, this hide does not look at the network before it initialises the manager.
    ads->HideSmallAdmobBannerBL();
    EXPECT_TRUE(ads->isAdInitialized);
    EXPECT_EQ(network.banner_count(), 5u);
    EXPECT_EQ(network.interstitial_count(), 1u);
    // The single "hide" is the one every slot gets when it is requested; the call that started the
    // initialisation adds none of its own.
    EXPECT_THAT(calls_of(banner(kSmallBLBanner)),
                ElementsAre(::testing::StartsWith("create"), "load {}", "hide"));
}

TEST_F(AdsManagerTest, CheckInitializationStartsTheInitialisationOnceWhateverTheNetwork) {
    enable(false);
    // The result is the state before the call: the first call returns false although it has
    // initialised the manager by the time it returns, and the second returns true.
    EXPECT_FALSE(ads->CheckInitialization());
    EXPECT_TRUE(ads->isAdInitialized);
    EXPECT_TRUE(ads->CheckInitialization());
    // Counts the "initialize" entries after both calls, so a second initialisation would show up
    // as 2.
    EXPECT_EQ(std::count_if(network.calls().begin(), network.calls().end(),
                            [](const std::string& c) { return c.rfind("initialize", 0) == 0; }),
              1);
    EXPECT_FALSE(ads->IsInternetConnection());
    set_network(true);
    EXPECT_TRUE(ads->IsInternetConnection());
}

TEST_F(AdsManagerTest, TheInterstitialChainRequestsTheNextOnCloseUntilThePlayerLeaves) {
    enable();
    FakeInterstitialAd& first = network.interstitial(0);
    // The manager asks the ad itself whether it is loaded, which is why "is_loaded" appears in the
    // journal and is the last entry when nothing is shown.
    ads->ShowInterstitial();
    EXPECT_THAT(calls_of("interstitial#0").back(), "is_loaded") << "not loaded: nothing shows";

    first.fire_loaded();
    ads->ShowInterstitial();
    EXPECT_EQ(calls_of("interstitial#0").back(), "show");
    EXPECT_TRUE(log->contains(LogLevel::Info, " Ads i"));

    // The close handler creates and loads a new ad and stores it in ads->interstitial, so later
    // shows go to interstitial#1.
    first.fire_closed();
    ASSERT_EQ(network.interstitial_count(), 2u);
    EXPECT_EQ(ads->interstitial.get(), &network.interstitial(1));
    EXPECT_THAT(calls_of("interstitial#1"),
                ElementsAre(std::string("create ") + kInter, "load {}"));

    FakeInterstitialAd& second = network.interstitial(1);
    second.fire_loaded();
    ads->ShowInterstitial();
    EXPECT_EQ(calls_of("interstitial#1").back(), "show");
    // The order matters: leaving ends the chain, so the close that follows creates no third
    // interstitial. The other way round, the close would still have requested one.
    second.fire_left_application();
    second.fire_closed();
    EXPECT_EQ(network.interstitial_count(), 2u) << "after leaving, the close requests nothing";

    network.clear_calls();
    // The manager still holds interstitial#1, which has been shown, so it asks that ad and stops
    // there.
    ads->ShowInterstitial();
    EXPECT_THAT(network.calls(), ElementsAre("interstitial#1 is_loaded"))
        << "the shown one reports not loaded: no interstitial shows again";
}

TEST_F(AdsManagerTest, InterstitialShowsOnlyWithNetworkAndInitialisesFirst) {
    enable(false);
    ads->ShowInterstitial();
    EXPECT_THAT(network.calls(), IsEmpty());
    set_network(true);
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->isAdInitialized);
    // The exact list shows that the initialising call ends once the ad is requested: it contains
    // neither "is_loaded" nor "show".
    EXPECT_EQ(calls_of("interstitial#0"),
              (std::vector<std::string>{std::string("create ") + kInter, "load {}"}));
}

TEST_F(AdsManagerTest, ShowVideoAdmobLogsAndShowsTheInterstitial) {
    enable();
    // Changes the ad's state without firing its loaded event. That is enough here, because an
    // interstitial is judged by is_loaded() and not, like the banners, by a flag that a handler
    // sets.
    network.interstitial(0).set_loaded(true);
    ads->Show_Video_Admob();
    EXPECT_EQ(calls_of("interstitial#0").back(), "show");
    EXPECT_TRUE(log->contains(LogLevel::Info, ads->videoAdService + " Ads i"));
}

TEST_F(AdsManagerTest, LeavingThroughABannerUnsubscribesItsHandlers) {
    enable();
    // Leaving comes before loading on purpose: with the handlers gone, the loaded event finds no
    // one to set the flag.
    network.banner(kSmallTL).fire_left_application();
    network.banner(kSmallTL).fire_loaded();
    EXPECT_FALSE(ads->SmallBannerOnceLoaded);
    // The large pair's shared handlers always leave the bottom-left banner.
    network.banner(kLargeBR).fire_left_application();
    network.banner(kLargeBL).fire_loaded();
    EXPECT_FALSE(ads->LargeBannerOnceLoaded);
    // banner#2 is the one that was left through, yet it keeps its loaded handler, so its event
    // still sets the flag shared by the pair.
    network.banner(kLargeBR).fire_loaded();
    EXPECT_TRUE(ads->LargeBannerOnceLoaded);
}

TEST_F(AdsManagerTest, ALoadedFlagOutlivesTheLeaveThroughItsBanner) {
    enable();
    network.banner(kSmallTR).fire_loaded();
    // Leaving drops the handlers but does not reset the flag, and shows look only at the flag.
    network.banner(kSmallTR).fire_left_application();
    network.clear_calls();
    ads->ShowSmallAdmobBannerTR();
    EXPECT_THAT(network.calls(), ElementsAre("banner#4 show"));
}

TEST_F(AdsManagerTest, DestroyReleasesTheBannerAndTheSlotIsNeverRequestedAgain) {
    enable();
    network.clear_calls();
    ads->DestroySmallBanner();
    ads->DestroyLargeBanner();
    ads->DestroyLargeBannerRight();
    EXPECT_THAT(network.calls(),
                ElementsAre("banner#0 destroy", "banner#1 destroy", "banner#2 destroy"));
    // The pointer is kept after destroy(), so a null check cannot tell a destroyed banner from a
    // live one.
    EXPECT_NE(ads->smallbannerView, nullptr);
}

TEST_F(AdsManagerTest, DestroyBeforeAnyRequestDoesNothing) {
    // With no network the start-up creates no banners, so the three calls meet empty slots. They
    // must neither fail nor start the initialisation, as HideSmallAdmobBannerBL() does.
    enable(false);
    ads->DestroySmallBanner();
    ads->DestroyLargeBanner();
    ads->DestroyLargeBannerRight();
    EXPECT_THAT(network.calls(), IsEmpty());
}

TEST_F(AdsManagerTest, TestModeRequestsThePublishedTestUnitsAndKeepsTheAppId) {
    // Set before enable(), because the unit ids are chosen when the slots are requested. All six
    // ad units are replaced, while the app id and the video game id stay as configured.
    ads->enableTestMode = true;
    enable();
    for (std::size_t b = 0; b < 5; ++b)
        EXPECT_EQ(network.banner(b).unit_id(), kTestBannerUnitId) << b;
    EXPECT_EQ(network.interstitial(0).unit_id(), kTestInterstitialUnitId);
    EXPECT_EQ(network.calls().front(), std::string("initialize ") + kApp);
    EXPECT_THAT(video.initialize_calls(),
                ElementsAre(FakeVideoAds::InitializeCall{"1234567", true}));
}

TEST_F(AdsManagerTest, VideoAdProblemsAreLoggedAndTheBannersStillRequested) {
    struct Case {
        const char* game_id;
        bool supported;
        bool initialised;
        LogLevel level;
        std::string text;
    };
    const std::string service = ads->videoAdService;
    // Each case breaks one condition and keeps the other two good, so the message can be traced to
    // a single check: empty game id, unsupported platform, already initialised.
    const Case cases[] = {
        {"", true, false, LogLevel::Error,
         "Failed to initialize " + service + " Ads. Game ID is null or empty."},
        {"1234567", false, false, LogLevel::Warning,
         "Unable to initialize " + service + " Ads. Platform not supported."},
        {"1234567", true, true, LogLevel::Info, service + " Ads is already initialized."},
    };
    for (const Case& c : cases) {
        log->clear();
        video.set_supported(c.supported);
        video.set_initialized(c.initialised);
        ads->videoAdID = c.game_id;
        // Called directly while the manager is still disabled, so start-up adds nothing to the log
        // or to the recorded calls.
        ads->InitVideoAds();
        EXPECT_TRUE(log->contains(c.level, c.text)) << c.text;
    }
    EXPECT_THAT(video.initialize_calls(), IsEmpty());

    // An empty game id during the start-up: logged, and every ad still requested.
    video.set_initialized(false);
    video.set_supported(true);
    ads->videoAdID = "";
    log->clear();
    // The video service is set up during the start-up too; its error must not keep the banners and
    // the interstitial from being requested.
    enable();
    EXPECT_TRUE(log->contains(LogLevel::Error, "Game ID is null or empty."));
    EXPECT_EQ(network.banner_count(), 5u);
    EXPECT_EQ(network.interstitial_count(), 1u);
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsItsState) {
    enable();
    // Leaves a mark on the first manager, so the test can tell that its state outlived the scene
    // change.
    network.banner(kSmallTL).fire_loaded();
    // The splash scene again: a new manager wakes while the first lives on.
    world.scenes().register_scene(
        "Again", [&](Scene& s) { s.create("AdsManager").add<Ads_Manager>().set_enabled(false); });
    ASSERT_TRUE(world.load_immediately("Again"));
    EXPECT_EQ(Ads_Manager::Instance.get(), ads);
    EXPECT_TRUE(ads->SmallBannerOnceLoaded);
    // Both outcomes are accepted: the second object may already be gone from the scene, or still
    // be found there but marked as destroyed.
    SceneObject* second = world.scene().find_any("AdsManager");
    EXPECT_TRUE(second == nullptr || second->destroyed());
    // Still the first manager's five banners: the second requested none.
    EXPECT_EQ(network.banner_count(), 5u);
}

}  // namespace
}  // namespace vm
