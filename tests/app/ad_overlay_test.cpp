// The ads as the player meets them: where they are drawn and what a press on
// them does, through the simulated network's own player events.
#include "app/ad_overlay.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <set>

#include "engine/ui/ui_renderer.h"
#include "sdk/ads/banner_view.h"
#include "sdk/ads/interstitial_ad.h"
#include "sdk/ads/simulated_ad_network.h"

namespace vm::app {
namespace {

using Phase = SdlInput::PointerPhase;

struct AdOverlayTest : ::testing::Test {
    SimulatedAdNetwork network{{.clock = AdClockMode::GameTime, .latency = 0.1}};
    AdOverlay overlay{network};
    double now = 0;
    int left = 0, closed = 0;

    void settle() {
        now += 0.2;
        network.advance_to(now);
        network.dispatch_events();
        overlay.update({1280, 720}, 1.0f);
    }
    bool press(int id, Vec2 at) {
        const bool down = overlay.take_pointer(id, Phase::Down, at);
        const bool up = overlay.take_pointer(id, Phase::Up, at);
        EXPECT_EQ(down, up);
        settle();
        return down;
    }
    std::shared_ptr<BannerView> banner(AdSize size, AdPosition where) {
        auto b = network.create_banner("ca-app-pub-7305921846103357/1029384756", size, where);
        (void)b->on_left_application.subscribe([this] { ++left; });
        b->load({});
        settle();
        return b;
    }
    std::shared_ptr<InterstitialAd> interstitial() {
        auto ad = network.create_interstitial("ca-app-pub-7305921846103357/6074839071");
        (void)ad->on_closed.subscribe([this] { ++closed; });
        (void)ad->on_left_application.subscribe([this] { ++left; });
        ad->load({});
        settle();
        ad->show();
        settle();
        return ad;
    }
};

TEST_F(AdOverlayTest, BannersSitInTheirCornersAtTheirSlotSizesAndTakeTheirOwnPresses) {
    network.initialize("ca-app-pub-7305921846103357~4618290375");
    auto small = banner(AdSize::Banner, AdPosition::TopLeft);
    auto large = banner(AdSize::MediumRectangle, AdPosition::BottomRight);
    ASSERT_EQ(overlay.items().size(), 2u);
    EXPECT_EQ(overlay.items()[0].rect, (OverlayRect{0, 0, 320, 50}));
    EXPECT_EQ(overlay.items()[1].rect, (OverlayRect{980, 470, 300, 250}));
    // A press beside the banners is the game's; one on a banner leaves through it.
    EXPECT_FALSE(press(1, {640, 360}));
    EXPECT_TRUE(press(1, {1100, 600}));
    EXPECT_EQ(left, 1);
    // A finger that went down on the game stays the game's when it slides onto a banner.
    EXPECT_FALSE(overlay.take_pointer(2, Phase::Down, {640, 30}));
    EXPECT_FALSE(overlay.take_pointer(2, Phase::Up, {100, 30}));
    // A hidden banner is neither drawn nor pressed.
    small->hide();
    settle();
    EXPECT_FALSE(press(1, {100, 25}));
}

TEST_F(AdOverlayTest, TheInterstitialTakesEveryPressUntilItsCloseButtonOrEscape) {
    network.initialize("ca-app-pub-7305921846103357~4618290375");
    auto ad = interstitial();
    ASSERT_TRUE(overlay.interstitial_on_show());
    const OverlayRect close = overlay.items().back().close_button;
    EXPECT_EQ(close, interstitial_close_button_rect({1280, 720, 1.0f}));
    // Its body: the player follows the ad once, and it stays on show.
    EXPECT_TRUE(press(3, {640, 360}));
    EXPECT_TRUE(press(3, {640, 360}));
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(overlay.interstitial_on_show());
    EXPECT_TRUE(overlay.take_key(Key::Enter));  // the game behind gets no keys
    // Down on the close button, up elsewhere: nothing; a real press closes it.
    const Vec2 x{close.x + close.width / 2.0f, close.y + close.height / 2.0f};
    overlay.take_pointer(4, Phase::Down, x);
    overlay.take_pointer(4, Phase::Up, {640, 360});
    settle();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(press(4, x));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay.interstitial_on_show());
    EXPECT_FALSE(overlay.take_key(Key::Enter));

    // The next one closes with Escape (a phone's back button).
    auto next = interstitial();
    ASSERT_TRUE(overlay.interstitial_on_show());
    EXPECT_TRUE(overlay.take_key(Key::Escape));
    settle();
    EXPECT_EQ(closed, 2);
}

// Every advertiser's banner, at both slot sizes, is drawn inside its slot:
// its picture, its name with the "Ad" mark after it, and its button.
TEST_F(AdOverlayTest, EveryAdvertisersBannerIsDrawnInsideItsSlot) {
    network.initialize("ca-app-pub-7305921846103357~4618290375");
    UiRenderer ui;
    std::set<int> advertisers;
    for (int i = 0; i < 6; ++i) {
        const AdSize size = i % 2 == 0 ? AdSize::Banner : AdSize::MediumRectangle;
        auto b = banner(size, AdPosition::TopLeft);
        ASSERT_EQ(overlay.items().size(), 1u);
        const AdOverlayItem& item = overlay.items()[0];
        advertisers.insert(item.ad_id % 3);
        SCOPED_TRACE("ad " + std::to_string(item.ad_id) + " at " + std::to_string(size.width));
        ui.begin_frame({1280, 720}, 1.0 / 60);
        overlay.draw(ui.screen_pen(), 0);
        const ImDrawData* data = ui.end_frame();
        float beyond = 0;
        for (int n = 0; n < data->CmdListsCount; ++n)
            for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
                if ((v.col >> IM_COL32_A_SHIFT & 0xFF) == 0) continue;  // fringes fade to nothing
                beyond = std::max({beyond, item.rect.x - v.pos.x,
                                   v.pos.x - static_cast<float>(item.rect.x + item.rect.width),
                                   item.rect.y - v.pos.y,
                                   v.pos.y - static_cast<float>(item.rect.y + item.rect.height)});
            }
        // Only anti-aliasing reaches out: a pixel of the border's stroke.
        EXPECT_LE(beyond, 1.01f);
        b->destroy();
        settle();
    }
    EXPECT_EQ(advertisers.size(), 3u);  // each advertiser at least once
}

}  // namespace
}  // namespace vm::app
