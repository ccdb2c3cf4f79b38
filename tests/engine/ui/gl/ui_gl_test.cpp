// The UI drawn in a real GL context (SDL's offscreen driver): text comes out
// as glyphs from the atlas on the GPU once its CPU copy is gone, also after
// a rebake, and every draw list of a frame lands where it was drawn.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <imgui.h>

#include <functional>

#include "engine/ui/ui_gl.h"
#include "engine/ui/ui_pen.h"
#include "engine/ui/ui_renderer.h"
#include "support/offscreen_gl.h"

namespace vm {
namespace {

constexpr int kWidth = 640, kHeight = 360;
const Color kWhite{1, 1, 1, 1};

struct UiGlTest : ::testing::Test {
    std::unique_ptr<SdlWindow> window = test::open_test_window(kWidth, kHeight);
    UiRenderer ui;
    UiGl gl{false};

    // One frame of the UI over black, drawn for a display of `size` pixels
    // whose top-left corner is the window's.
    test::Frame frame(const std::function<void()>& draw, Vec2 size = {kWidth, kHeight}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(0, kHeight - static_cast<int>(size.y), static_cast<int>(size.x),
                   static_cast<int>(size.y));
        ui.begin_frame(size, 1.0 / 60);
        draw();
        gl.draw(ui, ui.end_frame(), static_cast<int>(size.x), static_cast<int>(size.y));
        return test::read_frame(kWidth, kHeight);
    }
    void text() const { ui.screen_pen().text({20, 20}, "Velomarch", 30, kWhite, true); }
};

// Within the text's box a quarter or so of the pixels are lit (its glyphs'
// boxes drawn solid would fill half), the lit ones white as drawn; beside
// it all is black.
void expect_glyphs(const test::Frame& f, Vec2 size) {
    int lit = 0, pixels = 0;
    for (int y = 20; y < 20 + static_cast<int>(size.y); ++y)
        for (int x = 20; x < 20 + static_cast<int>(size.x); ++x, ++pixels) {
            const Color c = f.at(x, y);
            if (c.r < 0.7f) continue;
            ++lit;
            EXPECT_GT(c.g, 0.7f);
            EXPECT_GT(c.b, 0.7f);
        }
    EXPECT_GT(lit, pixels / 10);
    EXPECT_LT(lit, pixels * 2 / 5);
    EXPECT_EQ(f.at(20 + static_cast<int>(size.x) + 10, 20 + static_cast<int>(size.y) / 2).r, 0);
}

TEST_F(UiGlTest, TextIsDrawnFromTheAtlasOnTheGpuAlone) {
    frame([&] { text(); });
    const ImFontAtlas& atlas = ui.font_atlas();
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_EQ(atlas.ConfigData.Size, 0);  // the font files' copies too
    Vec2 size{0, 0};
    expect_glyphs(frame([&] {
                      text();
                      size = ui.screen_pen().measure("Velomarch", 30, true);
                  }),
                  size);
    // A display twice as big bakes the fonts again, from the files.
    const float scale = ui.fonts().baked_scale();
    const test::Frame bigger = frame([&] { text(); }, {2 * kWidth, 2 * kHeight});
    EXPECT_GT(ui.fonts().baked_scale(), scale * 1.5f);
    expect_glyphs(bigger, size);
}

TEST_F(UiGlTest, EveryDrawListLandsWhereItWasDrawn) {
    const test::Frame f = frame([&] {
        ui.screen_pen().rect({20, 20}, {120, 120}, {1, 0, 0, 1});
        text();
        // Another list, uploaded after the first: its own vertices and indices.
        Pen top(ImGui::GetForegroundDrawList(), &ui.fonts());
        top.text({300, 200}, "Over", 30, kWhite, false);
        top.rect({500, 20}, {600, 120}, {0, 0, 1, 1});
    });
    const Color red = f.at(70, 100), blue = f.at(550, 70), between = f.at(400, 70);
    EXPECT_GT(red.r, 0.9f);
    EXPECT_LT(red.b, 0.1f);
    EXPECT_GT(blue.b, 0.9f);
    EXPECT_LT(blue.r, 0.1f);
    EXPECT_EQ(between.r + between.g + between.b, 0);
}

}  // namespace
}  // namespace vm
