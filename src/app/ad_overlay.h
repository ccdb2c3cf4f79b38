#pragma once
// The ad network's ads as a player sees them: the visible banners at their
// slot sizes and corners, and the interstitial over the whole screen with
// its close button, drawn over the game (after the UI) and pressable.
// Pressing the close button (or Escape, a phone's back button) closes the
// interstitial; pressing an ad leaves the game through it; both go through
// the network's own player events, as the scenario runner's do.
//
// While an interstitial shows it takes every press and key; a banner takes
// the presses on it. A finger that went down on the game comes back up there.

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/platform/sdl_input.h"
#include "sdk/ads/ad_layout.h"

namespace vm {
class Pen;
class SimulatedAdNetwork;
}  // namespace vm

namespace vm::app {

class AdOverlay {
public:
    explicit AdOverlay(SimulatedAdNetwork& network) : network_(network) {}

    // What shows this frame, for a screen of `size` pixels with `density`
    // pixels per dp. Call once a frame before the input is handed over.
    void update(Vec2 size, float density);
    const std::vector<AdOverlayItem>& items() const { return items_; }
    bool interstitial_on_show() const;

    // The window input's interceptors.
    bool take_pointer(int id, SdlInput::PointerPhase phase, Vec2 at);
    bool take_key(Key key);

    // Draws the ads over everything drawn so far; `now` in real seconds.
    void draw(const Pen& screen, double now) const;

private:
    enum class Part { None, Body, Close };
    struct Hit {
        int ad_id = -1;
        Part part = Part::None;
    };
    Hit hit(Vec2 at) const;

    SimulatedAdNetwork& network_;
    std::vector<AdOverlayItem> items_;
    float density_ = 1;
    // The pointers that went down on an ad, and where.
    std::map<int, Hit> pressed_;
    // Interstitials the player has already left the game through.
    std::vector<int> left_through_;
};

}  // namespace vm::app
