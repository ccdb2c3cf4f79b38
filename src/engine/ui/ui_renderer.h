#pragma once
// The UI's drawing layer: the one Dear ImGui context of the process, its
// fonts, and a frame of drawing. Each frame:
//
//     ui.begin_frame(display_pixels, real_seconds);   // ImGui::NewFrame
//     ui.draw_world(world);          // the game's widgets, back to front
//     ...overlays (ads, the share sheet) through screen_pen(),
//        developer windows through ImGui itself...
//     ImDrawData* data = ui.end_frame();               // ImGui::Render
//
// The game's widgets go into the background draw list, under any ImGui
// window. This layer touches no GL: the window runner submits the draw data
// (ui_gl.h); headless runs and the benchmark build the same draw lists.

#include <filesystem>
#include <memory>

#include "engine/math/math.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_pen.h"

struct ImGuiContext;
struct ImDrawData;
struct ImFontAtlas;

namespace vm {

class World;

class UiRenderer {
public:
    explicit UiRenderer(std::filesystem::path font_dir = UiFonts::kDefaultFontDir);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    UiStyle& style() { return style_; }

    // Starts a frame for a display of `size` pixels, `seconds` after the
    // last. The fonts are baked again when the UI scale has changed.
    void begin_frame(Vec2 size, double seconds);
    void draw_world(World& world);
    // A pen in screen pixels over everything drawn so far.
    Pen screen_pen() const;
    ImDrawData* end_frame();

    // Set when the fonts were baked again since the GL side last uploaded them.
    bool font_atlas_changed() const { return font_atlas_changed_; }
    void font_atlas_uploaded() { font_atlas_changed_ = false; }
    const UiFonts& fonts() const { return fonts_; }
    ImFontAtlas& font_atlas();
    const UiDrawStats& last_stats() const { return stats_; }
    // Real seconds since the renderer began.
    double now() const { return now_; }

private:
    ImGuiContext* context_ = nullptr;
    std::filesystem::path font_dir_;
    UiFonts fonts_;
    UiStyle style_;
    UiDrawStats stats_;
    bool font_atlas_changed_ = true;
    bool in_frame_ = false;
    double now_ = 0;
};

}  // namespace vm
