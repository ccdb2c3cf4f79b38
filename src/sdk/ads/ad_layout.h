#pragma once
// Where ads sit on the screen, in pixels with the origin at the top-left
// corner and y growing downwards. Sizes in dp are scaled by the screen's
// density and rounded to whole pixels. Corner and edge positions touch the
// screen's edges, as the network places them; an ad wider or taller than the
// screen overhangs (the renderer clips it).

#include <string>

#include "sdk/ads/ad_position.h"
#include "sdk/ads/ad_size.h"

namespace vm {

struct AdScreen {
    int width = 0;         // pixels
    int height = 0;        // pixels
    float density = 1.0f;  // pixels per dp
};

struct OverlayRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

// The close button of an interstitial: a square of the size of a comfortable
// touch target, inset from the top-right corner.
inline constexpr int kCloseButtonDp = 48;
inline constexpr int kCloseButtonInsetDp = 8;

OverlayRect banner_rect(AdSize size, AdPosition position, const AdScreen& screen);
OverlayRect interstitial_close_button_rect(const AdScreen& screen);

// One thing to draw over the game, in drawing order.
struct AdOverlayItem {
    enum class Kind { Banner, Interstitial };
    Kind kind = Kind::Banner;
    int ad_id = 0;  // as in the network's introspection
    std::string unit_id;
    AdSize size;               // banner only: its preset
    OverlayRect rect;          // an interstitial covers the whole screen
    OverlayRect close_button;  // interstitial only
};

}  // namespace vm
