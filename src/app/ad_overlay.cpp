/*
 * Turns the network's current ads into pictures and the player's presses into network events. Each
 * update() takes a fresh list of items from the network, and drawing, hit testing and the question
 * whether an interstitial shows all read that list until the next update(). A press is recorded on
 * the way down and acts on release, when it must still be on the same ad and part. The drawing
 * helpers work in screen pixels, with sizes given in dp or as shares of the card.
 */
#include "app/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/ui_pen.h"
#include "sdk/ads/simulated_ad_network.h"

namespace vm::app {

namespace {

// The simulated network's advertisers: a name, a line, two colours and a
// picture, so that a banner reads as a real one.
struct Creative {
    const char* name;
    const char* line;
    const char* action;
    Color main;
    Color accent;
    // Picks the figure in art(): 0 and 1 have their own cases, and other values get the sun and
    // hill.
    int art;
};
const Creative kCreatives[] = {
    {"Harbor Blocks",
     "Relaxing puzzles by the sea",
     "PLAY",
     {0.16f, 0.5f, 0.9f, 1},
     {0.35f, 0.85f, 0.95f, 1},
     0},
    {"Metro Maps",
     "Never miss your stop again",
     "GET",
     {0.9f, 0.3f, 0.35f, 1},
     {1.0f, 0.7f, 0.35f, 1},
     1},
    {"Sunny Acres",
     "Grow a farm with friends",
     "PLAY",
     {0.25f, 0.65f, 0.3f, 1},
     {0.95f, 0.85f, 0.3f, 1},
     2},
};

const Creative& creative_for(int ad_id) {
    // The same id gives the same advertiser every frame, so an ad does not change while it shows:
    // id 4 gives 4 % 3 = 1, Metro Maps. The cast to unsigned keeps the index in range for a
    // negative id too.
    return kCreatives[static_cast<std::size_t>(ad_id) % std::size(kCreatives)];
}

constexpr Color kPaper{0.98f, 0.98f, 1.0f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.18f, 1};
constexpr Color kMuted{0.42f, 0.45f, 0.52f, 1};
constexpr Color kBadge{1.0f, 0.8f, 0.2f, 1};

Vec2 lo(const OverlayRect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y)};
}
Vec2 hi(const OverlayRect& r) {
    return {static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height)};
}

// The advertiser's picture in the square `min`..`max`. Every figure is one
// shape: translucent pieces laid over each other showed lighter bands where
// they overlapped.
void art(const Pen& pen, const Creative& c, Vec2 min, Vec2 max, float rounding) {
    pen.rect_gradient(min, max, lighter(c.accent, 0.1f), c.main, rounding);
    // From here the figures are given in 0..1 across the picture, so one set of numbers serves the
    // banner's and the card's sizes.
    const Pen p = pen.unit_square({min.x, min.y, max.x - min.x, max.y - min.y});
    const Color white{1, 1, 1, 0.92f};
    // Degrees run clockwise from straight up, since y grows downwards: 0 is the top, 90 the right,
    // 180 the bottom.
    auto on_circle = [](Vec2 centre, float radius, float degrees) {
        const float a = degrees * 3.14159f / 180;
        return centre + Vec2{std::sin(a), -std::cos(a)} * radius;
    };
    switch (c.art) {
        case 0:  // blocks, one of them out of place in gold
            for (int i = 0; i < 4; ++i) {
                // Column from i % 2 and row from i / 2, 0.32 apart with blocks 0.28 wide, which
                // leaves a gap of 0.04. Block 1 lands at (0.52, 0.2), so the gold one is at the
                // top right.
                const float x = 0.2f + 0.32f * static_cast<float>(i % 2);
                const float y = 0.2f + 0.32f * static_cast<float>(i / 2);
                p.rect({x, y}, {x + 0.28f, y + 0.28f}, i == 1 ? kBadge : white, 0.05f);
            }
            break;
        case 1: {  // a map pin: the head's arc and the two tangents to its tip
            const Vec2 head{0.5f, 0.4f}, tip{0.5f, 0.86f};
            const float r = 0.24f;
            // Where the tangents from the tip touch the head, either side of straight down.
            const float touch = std::acos(r / glm::length(tip - head)) * 180 / 3.14159f;
            std::vector<Vec2> outline;
            constexpr int kSteps = 32;
            // The head's radius 0.24 and the tip 0.46 away give touch = acos(0.52), about 58.6
            // degrees. The arc therefore starts at 238.6, lower left, and sweeps 242.9 degrees
            // over the top to the lower right. The radius must stay below that distance, or acos
            // has no answer.
            for (int i = 0; i <= kSteps; ++i)
                outline.push_back(on_circle(
                    head, r, 180 + touch + (360 - 2 * touch) * static_cast<float>(i) / kSteps));
            // The tip comes last, so the edges into and out of it are the two tangents.
            outline.push_back(tip);
            p.polygon(outline, white);
            p.circle(head, 0.1f, c.main);
            break;
        }
        default: {  // the sun over a hill
            p.circle({0.68f, 0.32f}, 0.16f, c.accent);
            std::vector<Vec2> hill;
            // From foot to foot; the straight closing edge is its base.
            constexpr int kSteps = 32;
            for (int i = 0; i <= kSteps; ++i) {
                const float x = static_cast<float>(i) / kSteps;
                // Half a sine wave: the feet are at y = 0.95 and the top, at x = 0.5, is at 0.55.
                hill.push_back({x, 0.95f - 0.4f * std::sin(x * 3.14159f)});
            }
            p.polygon(hill, white);
            break;
        }
    }
}

// Ten corners 36 degrees apart, alternating between the full radius and 0.42 of it, make five
// points; corner 0 is outer, so one point faces straight up.
void star(const Pen& pen, Vec2 c, float r, Color colour) {
    std::vector<Vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) * 3.14159f / 180;
        outline.push_back(c + Vec2{std::sin(a), -std::cos(a)} * (i % 2 == 0 ? r : r * 0.42f));
    }
    pen.polygon(outline, colour);
}

// The "Ad" mark, `dp` pixels a unit, its top-left corner at `at`.
void badge(const Pen& pen, Vec2 at, float dp) {
    pen.rect(at, at + Vec2{22, 14} * dp, kBadge, 3 * dp);
    const Vec2 t = pen.measure("Ad", 11 * dp, true);
    pen.text(at + Vec2{11, 7} * dp - t * 0.5f, "Ad", 11 * dp, kInk, true);
}

// The advertiser's name with the "Ad" mark after it, beside the picture
// rather than over it.
void name_with_badge(const Pen& pen, Vec2 at, const Creative& c, float size, float dp) {
    pen.text(at, c.name, size, kInk, true);
    const Vec2 name = pen.measure(c.name, size, true);
    // Centres the 14-unit mark on the height of the name: with dp 1 and a name 20 pixels high it
    // sits 3 pixels lower than `at`.
    badge(pen, at + Vec2{name.x + 6 * dp, (name.y - 14 * dp) * 0.5f}, dp);
}

void action_button(const Pen& pen, Vec2 min, Vec2 max, const Creative& c, float size) {
    // Rounding by half the height makes the ends full half circles.
    pen.rect(min, max, c.main, (max.y - min.y) * 0.5f);
    const Vec2 t = pen.measure(c.action, size, true);
    pen.text((min + max) * 0.5f - t * 0.5f, c.action, size, {1, 1, 1, 1}, true);
}

void draw_banner(const Pen& pen, const AdOverlayItem& item, float dp) {
    const Creative& c = creative_for(item.ad_id);
    const Vec2 min = lo(item.rect), max = hi(item.rect);
    const float h = max.y - min.y;
    pen.rect(min, max, kPaper);
    // The medium rectangle stacks picture, name, line and button. Every other size is a strip: a
    // square picture as tall as the banner less its padding, text from h + 2 dp, and the button
    // against the right edge. At 50 dp high the picture is 40 dp and the text starts at 52 dp.
    if (item.size == AdSize::MediumRectangle) {
        const float pad = 10 * dp;
        art(pen, c, min + Vec2{pad, pad}, {max.x - pad, min.y + 140 * dp}, 8 * dp);
        name_with_badge(pen, {min.x + pad, min.y + 152 * dp}, c, 19 * dp, dp);
        pen.text({min.x + pad, min.y + 178 * dp}, c.line, 13 * dp, kMuted, false);
        action_button(pen, {min.x + pad, max.y - 46 * dp}, {max.x - pad, max.y - pad}, c, 15 * dp);
    } else {
        const float pad = 5 * dp;
        art(pen, c, min + Vec2{pad, pad}, min + Vec2{h - pad, h - pad}, 6 * dp);
        name_with_badge(pen, {min.x + h + 2 * dp, min.y + 6 * dp}, c, 15 * dp, dp);
        pen.text({min.x + h + 2 * dp, min.y + 26 * dp}, c.line, 11 * dp, kMuted, false);
        action_button(pen, {max.x - 62 * dp, min.y + 12 * dp}, {max.x - 8 * dp, max.y - 12 * dp}, c,
                      12 * dp);
    }
    // Drawn last so that the border lies over the paper and stays one pixel wide at any density.
    pen.rect_outline(min, max, {0, 0, 0, 0.18f}, 0, 1);
}

void draw_interstitial(const Pen& pen, const AdOverlayItem& item, float dp, double now) {
    const Creative& c = creative_for(item.ad_id);
    const Vec2 min = lo(item.rect), max = hi(item.rect);
    const Vec2 size = max - min;
    pen.rect_gradient(min, max, darker(c.main, 0.2f), darker(c.main, 0.6f));
    // The card in the middle, as big as the screen allows.
    const float side = std::min(size.x * 0.8f, size.y * 0.82f);
    const Vec2 centre = min + size * 0.5f;
    // The card is 1.24 sides wide and one side high. On 1920 x 1080 the height decides: side is
    // 886 and the card about 1098 x 886. On 1080 x 1920 the width decides: side is 864 and the
    // card about 1071 wide, just inside the screen.
    const Vec2 cmin = centre - Vec2{side * 0.62f, side * 0.5f};
    const Vec2 cmax = centre + Vec2{side * 0.62f, side * 0.5f};
    pen.soft_shadow(cmin + Vec2{0, 8 * dp}, cmax + Vec2{0, 8 * dp}, 20 * dp, 14 * dp,
                    {0, 0, 0, 0.35f});
    pen.rect(cmin, cmax, kPaper, 20 * dp);
    const float pad = side * 0.06f;
    const float art_side = side * 0.62f;
    art(pen, c, {cmin.x + pad, cmin.y + pad}, {cmin.x + pad + art_side, cmin.y + pad + art_side},
        16 * dp);
    const float tx = cmin.x + pad * 2 + art_side;
    // What is left for text after the picture and three paddings: 1.24 - 0.62 - 0.18 = 0.44 of a
    // side.
    const float wrap = cmax.x - tx - pad;
    pen.text({tx, cmin.y + pad * 1.2f}, c.name, side * 0.08f, kInk, true, wrap);
    pen.text({tx, cmin.y + pad * 1.2f + side * 0.22f}, c.line, side * 0.045f, kMuted, false, wrap);
    // The first star's centre is one radius in, so the row starts level with the text; five of
    // them span 0.32 of a side, inside the 0.44 column.
    for (int i = 0; i < 5; ++i)  // a rating, as stores show
        star(pen,
             {tx + side * 0.03f + static_cast<float>(i) * side * 0.065f,
              cmin.y + pad + side * 0.45f},
             side * 0.03f, kBadge);
    // The action breathes, as such buttons do.
    const float breathe = 1 + 0.03f * static_cast<float>(std::sin(now * 4));
    const Vec2 bc{centre.x, cmax.y - pad - side * 0.07f};
    // Half the button's size, scaled by 0.97 to 1.03 about a fixed centre, one breath in about 1.6
    // seconds. The label keeps its size.
    const Vec2 bh = Vec2{side * 0.45f, side * 0.07f} * breathe;
    action_button(pen, bc - bh, bc + bh, c, side * 0.06f);
    // Above the name, in the text's column, clear of the picture.
    badge(pen, {tx, cmin.y + pad * 0.3f}, dp * 1.4f);

    // The network's own rectangle, the one hit() tests, so the drawn cross and the pressable area
    // stay together.
    const OverlayRect& close = item.close_button;
    const Vec2 cc = (lo(close) + hi(close)) * 0.5f;
    const float r = static_cast<float>(close.width) * 0.5f;
    pen.circle(cc, r, {0, 0, 0, 0.55f});
    pen.ring(cc, r - 1.5f * dp, {1, 1, 1, 0.8f}, 2 * dp);
    const float x = r * 0.38f;
    pen.line(cc - Vec2{x, x}, cc + Vec2{x, x}, {1, 1, 1, 1}, 3 * dp);
    pen.line(cc + Vec2{-x, x}, cc + Vec2{x, -x}, {1, 1, 1, 1}, 3 * dp);
}

}  // namespace

void AdOverlay::update(Vec2 size, float density) {
    density_ = density;
    items_ = network_.overlay(
        {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)), density});
    // A pointer held on an ad that has gone is let go.
    std::erase_if(pressed_, [&](const auto& p) {
        // Matched by ad id alone, so a press survives its ad moving or changing size between
        // frames.
        return std::none_of(items_.begin(), items_.end(),
                            [&](const AdOverlayItem& i) { return i.ad_id == p.second.ad_id; });
    });
}

bool AdOverlay::interstitial_on_show() const {
    return std::any_of(items_.begin(), items_.end(), [](const AdOverlayItem& i) {
        return i.kind == AdOverlayItem::Kind::Interstitial;
    });
}

AdOverlay::Hit AdOverlay::hit(Vec2 at) const {
    // Floor rather than a plain cast, which would turn -0.5 into pixel 0 and count a point off the
    // screen as on it.
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    // Top first: the interstitial, then the banners from the last drawn.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // No rectangle test for the body: an interstitial answers for every point, and the search
        // stops at it.
        if (it->kind == AdOverlayItem::Kind::Interstitial)
            return {it->ad_id, it->close_button.contains(x, y) ? Part::Close : Part::Body};
        if (it->rect.contains(x, y)) return {it->ad_id, Part::Body};
    }
    return {};
}

// Returns true when the overlay keeps the event from the game. A down records what it hit, moves
// of a recorded pointer are swallowed, and any other phase ends the press.
bool AdOverlay::take_pointer(int id, SdlInput::PointerPhase phase, Vec2 at) {
    using Phase = SdlInput::PointerPhase;
    auto held = pressed_.find(id);
    if (phase == Phase::Down) {
        const Hit h = hit(at);
        if (h.part == Part::None) return false;
        pressed_[id] = h;
        return true;
    }
    // No press on record: the pointer went down on the game, or its ad has gone since. The event
    // is kept from the game only while an interstitial shows.
    if (held == pressed_.end()) return interstitial_on_show();
    if (phase == Phase::Move) return true;
    const Hit down = held->second;
    pressed_.erase(held);
    const Hit up = hit(at);
    // Sliding off the ad, or from the close button onto the body, cancels the press, but the
    // release is still swallowed because its down was.
    if (up.ad_id != down.ad_id || up.part != down.part) return true;
    const bool interstitial = interstitial_on_show();
    if (interstitial && down.part == Part::Close) {
        network_.player_close_interstitial();
    } else if (interstitial) {
        // The player follows the ad once; back in the game, it still shows.
        if (std::find(left_through_.begin(), left_through_.end(), down.ad_id) ==
            left_through_.end()) {
            left_through_.push_back(down.ad_id);
            network_.player_leave_application();
        }
    } else {
        network_.player_leave_through_banner(down.ad_id);
    }
    return true;
}

bool AdOverlay::take_key(Key key) {
    if (!interstitial_on_show()) return false;
    if (key == Key::Escape) network_.player_close_interstitial();
    return true;
}

// Draws in list order, so later items cover earlier ones; hit() walks the list backwards to match.
void AdOverlay::draw(const Pen& screen, double now) const {
    for (const AdOverlayItem& item : items_) {
        if (item.kind == AdOverlayItem::Kind::Banner)
            draw_banner(screen, item, density_);
        else
            draw_interstitial(screen, item, density_, now);
    }
}

}  // namespace vm::app
