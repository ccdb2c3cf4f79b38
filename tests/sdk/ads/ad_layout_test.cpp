/*
 * Checks the pixel rectangles worked out for banners and for the interstitial's close button, and
 * the hit test on such a rectangle. Sizes are multiplied by the screen's density first and then
 * placed against the screen's edges or centre, with the origin at the top left.
 */
#include "sdk/ads/ad_layout.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct PlacementCase {
    AdPosition position;
    OverlayRect expected;
};

TEST(AdLayout, BannerOnA1280By720ScreenAtEveryPosition) {
    const AdScreen screen{1280, 720, 1.0f};
    // Centred x is (1280 - 320) / 2 = 480, centred y is (720 - 50) / 2 = 335, and the bottom edge
    // gives 720 - 50 = 670.
    const PlacementCase cases[] = {
        {AdPosition::Top, {480, 0, 320, 50}},        {AdPosition::Bottom, {480, 670, 320, 50}},
        {AdPosition::TopLeft, {0, 0, 320, 50}},      {AdPosition::TopRight, {960, 0, 320, 50}},
        {AdPosition::BottomLeft, {0, 670, 320, 50}}, {AdPosition::BottomRight, {960, 670, 320, 50}},
        {AdPosition::Center, {480, 335, 320, 50}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(banner_rect(AdSize::Banner, c.position, screen), c.expected)
            << to_string(c.position);
    }
}

TEST(AdLayout, MediumRectangleAtDensityTwoAndOddScreenEveryPosition) {
    // 600 x 500 px; centring rounds towards the top-left on odd leftovers.
    const AdScreen screen{1081, 1921, 2.0f};
    // Centring leaves 1081 - 600 = 481 across and 1921 - 500 = 1421 down, whose halves become 240
    // and 710.
    const PlacementCase cases[] = {
        {AdPosition::Top, {240, 0, 600, 500}},
        {AdPosition::Bottom, {240, 1421, 600, 500}},
        {AdPosition::TopLeft, {0, 0, 600, 500}},
        {AdPosition::TopRight, {481, 0, 600, 500}},
        {AdPosition::BottomLeft, {0, 1421, 600, 500}},
        {AdPosition::BottomRight, {481, 1421, 600, 500}},
        {AdPosition::Center, {240, 710, 600, 500}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(banner_rect(AdSize::MediumRectangle, c.position, screen), c.expected)
            << to_string(c.position);
    }
}

TEST(AdLayout, FractionalDensityRoundsToWholePixels) {
    // 320 x 50 at 1.5 is 480 x 75, so the corner lies at 1000 - 480 = 520 and 800 - 75 = 725.
    const OverlayRect r = banner_rect(AdSize::Banner, AdPosition::BottomRight, {1000, 800, 1.5f});
    EXPECT_EQ(r, (OverlayRect{520, 725, 480, 75}));
}

TEST(AdLayout, BannerWiderThanTheScreenOverhangsTheFarSide) {
    // The banner is neither shrunk nor clamped: x is 240 - 320 = -80.
    const OverlayRect r = banner_rect(AdSize::Banner, AdPosition::TopRight, {240, 320, 1.0f});
    EXPECT_EQ(r, (OverlayRect{-80, 0, 320, 50}));
}

TEST(AdLayout, CloseButtonSitsInsetInTheTopRightCorner) {
    // Inset and size both scale with density: 1280 - 48 - 8 = 1224, then 1080 - 96 - 16 = 968.
    EXPECT_EQ(interstitial_close_button_rect({1280, 720, 1.0f}), (OverlayRect{1224, 8, 48, 48}));
    EXPECT_EQ(interstitial_close_button_rect({1080, 1920, 2.0f}), (OverlayRect{968, 16, 96, 96}));
}

TEST(AdLayout, RectContainsItsPixelsOnly) {
    // The right and bottom edges are exclusive: x runs from 10 to 14 and y from 20 to 23.
    const OverlayRect r{10, 20, 5, 4};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(14, 23));
    EXPECT_FALSE(r.contains(15, 23));
    EXPECT_FALSE(r.contains(14, 24));
    EXPECT_FALSE(r.contains(9, 20));
}

}  // namespace
}  // namespace vm
