// The UI's drawing, checked on the draw lists Dear ImGui builds (no GL): what
// is shown is drawn where the layout puts it, what is hidden is not drawn.
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/scene_test.h"

namespace vm {
namespace {

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    int vertices = 0;
};

// Where the frame's opaque-enough vertices lie.
Bounds bounds(const ImDrawData* data) {
    Bounds b;
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
            if ((v.col >> IM_COL32_A_SHIFT & 0xFF) < 128) continue;  // anti-aliasing fringes
            b.x0 = std::min(b.x0, v.pos.x), b.y0 = std::min(b.y0, v.pos.y);
            b.x1 = std::max(b.x1, v.pos.x), b.y1 = std::max(b.y1, v.pos.y);
            ++b.vertices;
        }
    return b;
}

struct UiPainterTest : test::SceneTest {
    UiRenderer ui;
    SceneObject* panel = nullptr;
    Text* caption = nullptr;

    void SetUp() override {
        world.add_system(std::make_shared<AnimatorSystem>());
        load([&](Scene& s) {
            auto& canvas = s.create("Canvas");
            canvas.add<UiCanvas>();
            panel = &canvas.create_child("Panel");
            UiRect::place(*panel, {0.5f, 0.5f}, {400, 200});
            auto& image = panel->add<Image>();
            image.color = {0.1f, 0.2f, 0.4f, 1};
            image.rounding = 20;
            auto& label = panel->create_child("Label");
            UiRect::stretch(label);
            caption = &label.add<Text>();
            caption->text = "Level complete";
        });
    }
    Bounds frame(Vec2 size = {1280, 720}) {
        world.ui().set_screen_size(size);
        run(1);
        ui.begin_frame(size, test::kFrame);
        ui.draw_world(world);
        return bounds(ui.end_frame());
    }
};

TEST_F(UiPainterTest, AShownPanelIsDrawnWhereItsRectIsAtAnyWindowSize) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SCOPED_TRACE(size.x);
        const Bounds b = frame(size);
        const ScreenRect r = *world.ui().screen_rect(*panel);
        EXPECT_GT(b.vertices, 0);
        EXPECT_NEAR(b.x0, r.x, 1.5f);
        EXPECT_NEAR(b.y0, r.y, 1.5f);
        EXPECT_NEAR(b.x1, r.x + r.w, 1.5f);
        EXPECT_NEAR(b.y1, r.y + r.h, 1.5f);
        EXPECT_EQ(ui.last_stats().widgets, 2u);
    }
}

TEST_F(UiPainterTest, HiddenWidgetsAndDisabledImagesDrawNothing) {
    panel->set_active(false);
    EXPECT_EQ(frame().vertices, 0);
    panel->set_active(true);
    panel->get<Image>().set_enabled(false);
    caption->set_enabled(false);
    EXPECT_EQ(frame().vertices, 0);
}

TEST_F(UiPainterTest, AnEntranceAnimationScalesAndFadesTheWholePanel) {
    AnimClip grow;
    grow.track(AnimProperty::Scale, {{0, 0.5f, Ease::Linear}, {1, 1}});
    grow.track(AnimProperty::Alpha, {{0, 0, Ease::Step}, {0.2f, 1}});
    auto& animator = panel->add<Animator>();
    animator.set_clip("Enter", grow);
    animator.entry_state = "Enter";
    // At its first frame it is fully transparent: nothing to see yet.
    EXPECT_EQ(frame().vertices, 0);
    run(29);  // half a second in: three quarters of its size
    const Bounds b = frame();
    EXPECT_NEAR(b.x1 - b.x0, 400 * 0.75f, 6);
    EXPECT_NEAR((b.x0 + b.x1) / 2, 640, 1);
}

TEST_F(UiPainterTest, ALongTextWrapsOrShrinksToStayInItsRect) {
    caption->text = "A text that is much too long for a panel four hundred units wide";
    caption->font_size = 40;
    const Bounds b = frame();
    const ScreenRect r = *world.ui().screen_rect(*panel);
    EXPECT_GE(b.x0, r.x - 1);
    EXPECT_LE(b.x1, r.x + r.w + 1);
    EXPECT_GE(b.y0, r.y - 1);
    EXPECT_LE(b.y1, r.y + r.h + 1);
}

TEST_F(UiPainterTest, SpritesDrawInTheirSquareAndAnUnknownNameIsAWarning) {
    Sprites::define("test_dot", [](const Pen& pen, const SpriteLook& look) {
        pen.circle({0.5f, 0.5f}, 0.5f, look.tint);
    });
    caption->set_enabled(false);
    panel->get<Image>().sprite = "test_dot";
    Bounds b = frame();
    // The largest square in the middle of the 400x200 rect.
    EXPECT_NEAR(b.x1 - b.x0, 200, 2);
    EXPECT_NEAR(b.y1 - b.y0, 200, 2);

    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    panel->get<Image>().sprite = "no_such_sprite";
    b = frame();
    EXPECT_NEAR(b.x1 - b.x0, 400, 2);  // drawn as its plain colour instead
    EXPECT_TRUE(sink->contains(LogLevel::Warning, "no sprite named 'no_such_sprite'"));
}

TEST_F(UiPainterTest, APressedButtonSinksAndADisabledOneIsGreyed) {
    caption->set_enabled(false);
    auto& button = panel->add<Button>();
    const Bounds up = frame();
    world.ui().pointer_down(1, {640, 360});
    const Bounds down = frame();
    ASSERT_TRUE(button.pressed());
    // The face sinks onto its lip (7 units at this size): the top comes down, the bottom stays.
    EXPECT_NEAR(down.y0 - up.y0, 7 * 0.7f, 1);
    EXPECT_NEAR(down.y1, up.y1, 1);
    world.ui().pointer_up(1, {640, 360});
    frame();

    button.interactable = false;
    world.ui().pointer_down(1, {640, 360});
    frame();
    EXPECT_FALSE(button.pressed());
    // No trace of the button's blue is left: every solid vertex is a grey.
    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
            const int r = v.col >> IM_COL32_R_SHIFT & 0xFF, b = v.col >> IM_COL32_B_SHIFT & 0xFF;
            EXPECT_LT(std::abs(b - r), 24);
        }
}

}  // namespace
}  // namespace vm
