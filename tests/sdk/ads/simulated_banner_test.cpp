// The banners of the simulated network: loading on the worker after the
// latency, visibility, destroy, and their events.

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/simulated_ad_network.h"
#include "simulated_network_fixture.h"

namespace vm::test {
namespace {

using BannerTest = SimulatedNetworkTest;

TEST_F(BannerTest, LoadCompletesAfterTheLatencyOfGameTimeOnly) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    banner->load({});

    // Real time does not move the network's game clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Stops 0.01 s short of the due time, so a load completed early, or by the real sleep above,
    // would be caught here.
    frame(kLatency - 0.01);
    EXPECT_FALSE(network.banners()[0].loaded);
    EXPECT_EQ(loaded, 0);

    // The two frames add up to kLatency, and the load must complete on reaching it, not on the
    // frame after.
    frame(0.01);
    EXPECT_TRUE(network.banners()[0].loaded);
    EXPECT_EQ(loaded, 1);
    // Much more time passes without another load, so the single event must not come again.
    frame(10);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(network.request_counts().filled, 1);
    EXPECT_EQ(network.request_counts().pending(), 0);
}

struct VisibilityCase {
    const char* steps;  // load, show, hide, destroy; "wait" lets the load complete
    bool loaded;
    bool visible;
};

// Each row plays its steps on a new banner and then checks the state it ends in. A banner is
// visible only if it is loaded, not destroyed and was not last told to hide; in "load hide show
// wait" the show cancels the hide before the load is done.
TEST_F(BannerTest, VisibilityFollowsLoadShowHideAndDestroy) {
    const VisibilityCase cases[] = {
        {"load wait", true, true},        // shows itself once loaded
        {"load hide wait", true, false},  // loads invisibly, as the game asks
        {"load hide wait show", true, true},
        {"load hide show wait", true, true},  // a show before the load counts in the network
        {"load wait hide", true, false},
        {"load wait hide show hide", true, false},
        {"show", false, false},  // nothing to show before a load
        {"load", false, false},
        {"load wait destroy", false, false},
        {"load wait destroy show", false, false},
        {"load destroy wait show", false, false},
    };
    for (const VisibilityCase& c : cases) {
        auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
        std::istringstream steps(c.steps);
        // Steps are split at spaces and run in order; only "wait" moves the clock, by exactly one
        // latency.
        for (std::string step; steps >> step;) {
            if (step == "load") banner->load({});
            if (step == "show") banner->show();
            if (step == "hide") banner->hide();
            if (step == "destroy") banner->destroy();
            if (step == "wait") frame(kLatency);
        }
        // The network keeps listing the banners of earlier rows, so the current one is the last
        // entry.
        const BannerInfo info = network.banners().back();
        EXPECT_EQ(info.loaded, c.loaded) << c.steps;
        EXPECT_EQ(info.visible, c.visible) << c.steps;
    }
}

TEST_F(BannerTest, IntrospectionNamesUnitSizeAndPosition) {
    auto small = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopRight);
    auto large = network.create_banner("ca-app-pub-1234567890123456/3333333333",
                                       AdSize::MediumRectangle, AdPosition::BottomLeft);
    large->load({});
    large->load({});
    // No frame has run, so the count of 2 below shows that load requests are counted when made,
    // not when completed.
    const auto banners = network.banners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].unit_id, kBannerUnit);
    EXPECT_EQ(banners[0].size, AdSize::Banner);
    EXPECT_EQ(banners[0].position, AdPosition::TopRight);
    EXPECT_EQ(banners[0].load_requests, 0);
    EXPECT_EQ(banners[1].size, (AdSize{300, 250}));
    EXPECT_EQ(banners[1].position, AdPosition::BottomLeft);
    EXPECT_EQ(banners[1].load_requests, 2);
    // Ids differ even between banners of one network, which is what lets a player action name its
    // banner.
    EXPECT_NE(banners[0].id, banners[1].id);
}

TEST_F(BannerTest, WithoutFillTheLoadFailsAndNeverLoads) {
    network.set_fill(false);
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0;
    // The handler receives a view, so the text is copied into a string that can still be read
    // after the handler returns.
    std::string failure;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    (void)banner->on_failed_to_load.subscribe([&](std::string_view why) { failure = why; });
    banner->load({});
    frame(kLatency);
    // A failed load is not retried, however much time passes.
    frame(100);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failure, "No fill");
    EXPECT_FALSE(network.banners()[0].loaded);
    EXPECT_EQ(network.request_counts().unfilled, 1);

    // Fill applies to loads made after it changes.
    network.set_fill(true);
    // The same banner can load again after a failure; a failed request does not end it.
    banner->load({});
    frame(kLatency);
    EXPECT_EQ(loaded, 1);
}

TEST_F(BannerTest, LoadMadeWithoutNetworkNeverCompletes) {
    // Reachability is decided when load() is called, so this flag has to be cleared before it.
    reachable = false;
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    int events = 0;
    (void)banner->on_loaded.subscribe([&] { ++events; });
    (void)banner->on_failed_to_load.subscribe([&](std::string_view) { ++events; });
    banner->load({});
    reachable = true;  // coming back does not revive the lost request
    frame(kLatency);
    frame(1000);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(network.banners()[0].loaded);
    // A lost request raises neither event and no longer counts as pending, so code waiting for an
    // answer gets none.
    EXPECT_EQ(network.request_counts().unanswered, 1);
    EXPECT_EQ(network.request_counts().pending(), 0);

    // The banner itself is still usable: a new load made with the network back raises the one
    // event.
    banner->load({});
    frame(kLatency);
    EXPECT_EQ(events, 1);
}

TEST_F(BannerTest, DestroyCancelsThePendingLoadAndEndsTheBanner) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    banner->load({});
    banner->destroy();
    frame(kLatency);
    // Calls on a destroyed banner are ignored. The second load is not even counted, so
    // load_requests stays at 1 and the one cancelled request is the first load.
    banner->show();
    banner->load({});
    frame(kLatency);
    const BannerInfo info = network.banners()[0];
    EXPECT_TRUE(info.destroyed);
    EXPECT_FALSE(info.visible);
    EXPECT_EQ(info.load_requests, 1);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(network.request_counts().cancelled, 1);
}

TEST_F(BannerTest, EventOfABannerDestroyedBeforeTheDispatchIsDropped) {
    auto banner = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0;
    (void)banner->on_loaded.subscribe([&] { ++loaded; });
    banner->load({});
    // Unlike a cancelled load, this one has completed and its event is already queued. Destroying
    // the banner must still keep the handler from running, so the check has to happen at delivery.
    network.advance_to(kLatency);  // the worker raised it; not delivered yet
    banner->destroy();
    network.dispatch_events();
    EXPECT_EQ(loaded, 0);
}

TEST_F(BannerTest, PlayerLeavesThroughAVisibleBannerOnly) {
    auto shown = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopLeft);
    auto hidden = network.create_banner(kBannerUnit, AdSize::Banner, AdPosition::TopRight);
    int left_shown = 0, left_hidden = 0;
    (void)shown->on_left_application.subscribe([&] { ++left_shown; });
    (void)hidden->on_left_application.subscribe([&] { ++left_hidden; });
    shown->load({});
    hidden->load({});
    hidden->hide();
    frame(kLatency);

    const auto banners = network.banners();
    // The hidden banner is loaded, so being loaded is not enough to be tapped; an unknown id is
    // likewise answered with false and no exception.
    EXPECT_FALSE(network.player_leave_through_banner(banners[1].id));
    EXPECT_FALSE(network.player_leave_through_banner(999));
    EXPECT_TRUE(network.player_leave_through_banner(banners[0].id));
    EXPECT_EQ(left_shown, 0);  // raised by the worker, delivered by a dispatch
    // No time has to pass for the event of a player action, so a frame of zero length delivers it.
    frame(0);
    EXPECT_EQ(left_shown, 1);
    EXPECT_EQ(left_hidden, 0);
}

TEST_F(BannerTest, MalformedUnitWarnsAndItsLoadsFail) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink guard(sink);
    // A malformed unit still yields a usable banner object: the warning comes at creation, while
    // the failure arrives through the event after the latency.
    auto banner = network.create_banner("ca-app-pub-123/456", AdSize::Banner, AdPosition::Top);
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "ca-app-pub-123/456"));
    std::string failure;
    (void)banner->on_failed_to_load.subscribe([&](std::string_view why) { failure = why; });
    banner->load({});
    frame(kLatency);
    // The reason differs from "No fill", so a caller can tell a wrong id from an empty answer.
    EXPECT_EQ(failure, "Invalid ad unit id");
    EXPECT_FALSE(network.banners()[0].loaded);
}

}  // namespace
}  // namespace vm::test
