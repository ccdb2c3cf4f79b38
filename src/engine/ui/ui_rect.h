#pragma once
// Where a widget sits on screen, relative to its parent's rectangle (or the
// canvas): anchors are fractions of the parent (0,0 top-left, 1,1
// bottom-right) and offsets are in canvas units added to the anchored corners.
// A canvas is authored at 1280x720 units and scaled uniformly so that those
// fit the screen (by its height on a screen wider than 16:9, by its width on
// a narrower one); anchors spread the layout over the rest.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiRect : public Component {
    VM_COMPONENT(UiRect)
public:
    Vec2 anchor_min{0, 0};
    Vec2 anchor_max{1, 1};
    Vec2 offset_min{0, 0};
    Vec2 offset_max{0, 0};

    // A fixed-size rectangle whose centre sits at `anchor` of the parent, moved by `offset`.
    static UiRect& place(SceneObject& object, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
    // Fills the parent, inset by `inset` units on every side.
    static UiRect& stretch(SceneObject& object, float inset = 0);
};

// Marks the root of a UI tree. Higher sort orders draw on top and get the
// pointer first.
class UiCanvas : public Component {
    VM_COMPONENT(UiCanvas)
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    int sort_order = 0;
    // Its buttons take the keyboard and controller focus (the arrow keys and
    // the d-pad move it). Off for a driving HUD, where those keys steer.
    bool navigable = true;
};

}  // namespace vm
