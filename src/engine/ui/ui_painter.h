#pragma once
// Draws the retained widgets of every canvas, back to front, with a Pen:
// panels, button faces with their pressed, hover, disabled and focus looks,
// sprites and texts, each moved by the pose of any animator on it or its
// parents (scale about its centre, opacity, offset). Layout is the UI
// system's, so what is drawn is where the pointer finds it.

#include <cstddef>

#include "engine/math/math.h"
#include "engine/ui/ui_pen.h"

namespace vm {

class SceneObject;
class UiSystem;
class World;

// Colours of the looks that belong to no single widget.
struct UiStyle {
    // The keyboard and controller focus ring: light blue, apart from the
    // gold that marks what was picked.
    Color focus{0.45f, 0.88f, 1.0f, 1};
    Color shadow{0.0f, 0.02f, 0.08f, 0.38f};
    Color text_shadow{0.0f, 0.0f, 0.0f, 0.5f};
};

struct UiDrawStats {
    std::size_t widgets = 0;  // images and texts drawn
};

class UiPainter {
public:
    // `now`: real seconds, for the focus ring's pulse and key-press flashes.
    UiPainter(World& world, const Pen& screen, const UiStyle& style, double now);
    void draw_all();
    const UiDrawStats& stats() const { return stats_; }

private:
    // An affine map of layout pixels to screen pixels: p * scale + shift.
    struct Placement {
        float scale = 1;
        Vec2 shift{0, 0};
        float alpha = 1;
    };
    void draw(SceneObject& o, const ScreenRect& rect, Placement at);
    void draw_image(SceneObject& o, const ScreenRect& rect, const Pen& pen);
    void draw_text(SceneObject& o, const ScreenRect& rect, const Pen& pen);
    void draw_focus(const ScreenRect& rect, const Pen& pen, float rounding);

    World& world_;
    const UiSystem& ui_;
    Pen screen_;
    UiStyle style_;
    double now_;
    float units_;  // pixels per canvas unit
    SceneObject* hovered_ = nullptr;
    SceneObject* focused_ = nullptr;
    UiDrawStats stats_;
};

}  // namespace vm
