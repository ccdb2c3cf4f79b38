/*
 * Turns ad sizes in dp into pixel rectangles on a given screen. Sizes are scaled and rounded
 * first, and positions are then worked out from the rounded pixels, so right and bottom edges meet
 * the screen's edge exactly.
 */
#include "sdk/ads/ad_layout.h"

#include <cmath>

namespace vm {

namespace {

// lround takes halves away from zero: 33 dp at density 1.5 is 49.5 and gives 50.
int to_pixels(int dp, float density) {
    return static_cast<int>(std::lround(dp * density));
}

}  // namespace

OverlayRect banner_rect(AdSize size, AdPosition position, const AdScreen& screen) {
    OverlayRect r;
    r.width = to_pixels(size.width, screen.density);
    r.height = to_pixels(size.height, screen.density);
    const int left = 0;
    // A 640-pixel banner on a 1080-pixel screen gets right = 440 and centre_x = 220. A banner
    // wider than the screen gets negative values here.
    const int right = screen.width - r.width;
    const int centre_x = (screen.width - r.width) / 2;
    const int top = 0;
    const int bottom = screen.height - r.height;
    const int centre_y = (screen.height - r.height) / 2;
    switch (position) {
        case AdPosition::Top:
            r.x = centre_x, r.y = top;
            break;
        case AdPosition::Bottom:
            r.x = centre_x, r.y = bottom;
            break;
        case AdPosition::TopLeft:
            r.x = left, r.y = top;
            break;
        case AdPosition::TopRight:
            r.x = right, r.y = top;
            break;
        case AdPosition::BottomLeft:
            r.x = left, r.y = bottom;
            break;
        case AdPosition::BottomRight:
            r.x = right, r.y = bottom;
            break;
        case AdPosition::Center:
            r.x = centre_x, r.y = centre_y;
            break;
    }
    return r;
}

OverlayRect interstitial_close_button_rect(const AdScreen& screen) {
    const int side = to_pixels(kCloseButtonDp, screen.density);
    const int inset = to_pixels(kCloseButtonInsetDp, screen.density);
    return {screen.width - inset - side, inset, side, side};
}

}  // namespace vm
