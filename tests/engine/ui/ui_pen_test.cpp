// The pen's shapes, checked on the draw lists Dear ImGui builds (no GL): a
// rounded shape stays inside its rectangle however its corners meet.
#include "engine/ui/ui_pen.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/polygon_fill.h"
#include "engine/ui/ui_renderer.h"

namespace vm {
namespace {

struct Reach {
    float beyond = 0;  // the farthest any vertex lies outside the rectangle, in pixels
    int vertices = 0;
};

Reach reach_outside(const ImDrawData* data, Vec2 min, Vec2 max) {
    Reach r;
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (const ImDrawVert& v : data->CmdLists[n]->VtxBuffer) {
            const float out = std::max(
                {min.x - v.pos.x, v.pos.x - max.x, min.y - v.pos.y, v.pos.y - max.y, 0.0f});
            r.beyond = std::max(r.beyond, out);
            ++r.vertices;
        }
    return r;
}

struct Shape {
    std::string name;
    Vec2 size;
    float rounding;
};

// Corners that meet (a pill, a disc) leave no straight edge between them:
// the path must not turn back on itself there, or the stroke's and the
// fill's anti-aliased edges shoot out in spikes.
TEST(UiPenTest, RoundedOutlinesAndFillsStayInsideTheirRectangleWhereCornersMeet) {
    UiRenderer ui;
    const Shape shapes[] = {{"rounded", {200, 80}, 20},      {"pill", {200, 60}, 30},
                            {"upright pill", {60, 200}, 30}, {"disc", {80, 80}, 40},
                            {"square", {80, 80}, 0},         {"over-rounded", {120, 50}, 90}};
    for (const Shape& s : shapes) {
        for (const bool outline : {true, false}) {
            SCOPED_TRACE(s.name + (outline ? " outline" : " fill"));
            const Vec2 min{100, 100};
            const Vec2 max = min + s.size;
            ui.begin_frame({1280, 720}, 1.0 / 60);
            const Pen pen = ui.screen_pen();
            if (outline)
                pen.rect_outline(min, max, {1, 1, 1, 1}, s.rounding, 6);
            else
                pen.rect(min, max, {1, 1, 1, 1}, s.rounding);
            const Reach r = reach_outside(ui.end_frame(), min, max);
            EXPECT_GT(r.vertices, 0);
            // Only the anti-aliased fringe may lie beyond the edge: a pixel
            // of a stroke (and the few hundredths by which its joints reach
            // out where the chords turn), half a pixel of a fill.
            EXPECT_LE(r.beyond, outline ? 1.03f : 0.75f);
        }
    }
}

// A polygon whose points repeat (a corner given twice, the first point again
// at the end) fills without spikes beyond its bounds.
TEST(UiPenTest, APolygonWithRepeatedPointsStaysInsideItsBounds) {
    UiRenderer ui;
    ui.begin_frame({1280, 720}, 1.0 / 60);
    const Pen pen = ui.screen_pen().framed({100, 100}, 200);
    pen.polygon({{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}}, {1, 1, 1, 1});
    const Reach r = reach_outside(ui.end_frame(), {100, 100}, {300, 300});
    EXPECT_GT(r.vertices, 0);
    // A fill's fringe reaches half a pixel out along each edge.
    EXPECT_LE(r.beyond, 0.75f);
}

// A star is filled as one shape: its solid triangles cover the star and
// nothing beyond it, and the anti-aliased fringe runs once along its outline
// (a fan of a concave outline would cover the notches between its points).
TEST(UiPenTest, AConcavePolygonIsFilledAsOneShape) {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 5;
        const float r = i % 2 == 0 ? 100.0f : 40.0f;
        star.push_back({300 + std::sin(a) * r, 300 - std::cos(a) * r});
    }
    float perimeter = 0;
    for (std::size_t i = 0; i < star.size(); ++i)
        perimeter += glm::length(star[(i + 1) % star.size()] - star[i]);
    const float area = std::abs(twice_signed_area(star)) / 2;

    UiRenderer ui;
    ui.begin_frame({1280, 720}, 1.0 / 60);
    ui.screen_pen().polygon(star, {1, 1, 1, 1});
    const ImDrawData* data = ui.end_frame();
    float solid = 0;
    int clear_vertices = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& l = *data->CmdLists[n];
        auto opaque = [&](int i) { return (l.VtxBuffer[i].col >> IM_COL32_A_SHIFT & 0xFF) == 255; };
        for (const ImDrawVert& v : l.VtxBuffer)
            clear_vertices += (v.col >> IM_COL32_A_SHIFT & 0xFF) == 0;
        for (int i = 0; i + 2 < l.IdxBuffer.Size; i += 3) {
            const int a = l.IdxBuffer[i], b = l.IdxBuffer[i + 1], c = l.IdxBuffer[i + 2];
            if (!opaque(a) || !opaque(b) || !opaque(c)) continue;
            const Vec2 tri[] = {{l.VtxBuffer[a].pos.x, l.VtxBuffer[a].pos.y},
                                {l.VtxBuffer[b].pos.x, l.VtxBuffer[b].pos.y},
                                {l.VtxBuffer[c].pos.x, l.VtxBuffer[c].pos.y}};
            solid += std::abs(twice_signed_area(tri)) / 2;
        }
    }
    // The solid part lies half a pixel inside the outline.
    EXPECT_LE(solid, area);
    EXPECT_GE(solid, area - perimeter * 0.5f * 1.5f);
    EXPECT_EQ(clear_vertices, static_cast<int>(star.size()));
}

struct Triangles {
    std::vector<ImDrawVert> v;  // three a triangle
};

Triangles triangles_of(const ImDrawData* data) {
    Triangles t;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList& l = *data->CmdLists[n];
        for (const ImDrawCmd& cmd : l.CmdBuffer)
            for (unsigned int i = 0; i < cmd.ElemCount; ++i)
                t.v.push_back(l.VtxBuffer[static_cast<int>(
                    cmd.VtxOffset + l.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])]);
    }
    return t;
}

unsigned alpha_of(const ImDrawVert& v) {
    return v.col >> IM_COL32_A_SHIFT & 0xFF;
}

float area_of(const ImDrawVert* tri) {
    const Vec2 p[] = {
        {tri[0].pos.x, tri[0].pos.y}, {tri[1].pos.x, tri[1].pos.y}, {tri[2].pos.x, tri[2].pos.y}};
    return std::abs(twice_signed_area(p)) / 2;
}

// A rounded rectangle grown by `grow`, its corners turning about the same
// centres: area and perimeter.
float rounded_area(Vec2 size, float r, float grow) {
    const float g = r + grow;
    return (size.x - 2 * r) * (size.y - 2 * r) + 2 * g * (size.x - 2 * r + size.y - 2 * r) +
           3.14159265f * g * g;
}
float rounded_perimeter(Vec2 size, float r, float grow) {
    return 2 * (size.x - 2 * r + size.y - 2 * r) + 2 * 3.14159265f * (r + grow);
}

// The shadow stands for five fills of a fifth of its colour, each grown by a
// fifth more of the spread. Drawn as one darkest fill and one fade, it covers
// the darkest step exactly once, fades over the steps to nothing a tenth of
// the spread beyond them, and costs no more than one fill of its size.
TEST(UiPenTest, ASoftShadowIsOneFillAndOneFadeOverItsSpread) {
    const Shape shapes[] = {{"rounded", {200, 80}, 20},
                            {"pill", {200, 60}, 30},
                            {"disc", {80, 80}, 40},
                            {"square", {80, 80}, 0}};
    const float spread = 10;
    const float alpha = 0.4f;
    const auto darkest =
        static_cast<unsigned>(std::lround(255 * (1 - std::pow(1 - alpha / 5, 5.0f))));
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const Vec2 min{300, 300};
        const Vec2 max = min + s.size;
        UiRenderer ui;
        ui.begin_frame({1280, 720}, 1.0 / 60);
        ui.screen_pen().soft_shadow(min, max, s.rounding, spread, {0, 0, 0, alpha});
        const ImDrawData* shadow = ui.end_frame();
        const Triangles t = triangles_of(shadow);
        ASSERT_FALSE(t.v.empty());
        float solid = 0, fade = 0;
        for (std::size_t i = 0; i < t.v.size(); i += 3) {
            const int dark =
                (alpha_of(t.v[i]) > 0) + (alpha_of(t.v[i + 1]) > 0) + (alpha_of(t.v[i + 2]) > 0);
            (dark == 3 ? solid : fade) += area_of(&t.v[i]);
        }
        for (const ImDrawVert& v : t.v) {
            const unsigned a = alpha_of(v);
            EXPECT_TRUE(a == 0 || a == darkest) << a;
        }
        // Chords within half a pixel of the arcs.
        const float inner = rounded_area(s.size, s.rounding, spread * 0.1f);
        const float outer = rounded_area(s.size, s.rounding, spread * 1.1f);
        const float slack = rounded_perimeter(s.size, s.rounding, spread * 1.1f) * 0.5f;
        EXPECT_NEAR(solid, inner, slack);
        EXPECT_NEAR(fade, outer - inner, 2 * slack);
        EXPECT_LE(reach_outside(shadow, min, max).beyond, spread * 1.1f + 0.01f);

        ui.begin_frame({1280, 720}, 1.0 / 60);
        const float grow = spread * 1.1f;
        ui.screen_pen().rect(min - Vec2{grow, grow}, max + Vec2{grow, grow}, {0, 0, 0, alpha},
                             s.rounding + grow);
        EXPECT_LE(t.v.size(), triangles_of(ui.end_frame()).v.size());
    }
}

// Round shapes are cut into chords that stay within a tenth of a pixel of
// the true circle (below what the anti-aliased edge shows) and no finer.
TEST(UiPenTest, ALargeCircleKeepsItsChordsWithinATenthOfAPixel) {
    const Vec2 centre{400, 300};
    const float radius = 60;
    for (const bool disc_by_rect : {false, true}) {
        SCOPED_TRACE(disc_by_rect ? "rounded rectangle" : "circle");
        UiRenderer ui;
        ui.begin_frame({1280, 720}, 1.0 / 60);
        const Pen pen = ui.screen_pen();
        if (disc_by_rect)
            pen.rect(centre - Vec2{radius, radius}, centre + Vec2{radius, radius}, {1, 1, 1, 1},
                     radius);
        else
            pen.circle(centre, radius, {1, 1, 1, 1});
        const ImDrawData* data = ui.end_frame();
        ASSERT_EQ(data->CmdListsCount, 1);
        // A convex fill writes each point of its outline as a pair, half a
        // pixel in and half a pixel out: the outline runs between them.
        const ImVector<ImDrawVert>& v = data->CmdLists[0]->VtxBuffer;
        std::vector<Vec2> outline;
        for (int i = 0; i + 1 < v.Size; i += 2)
            outline.push_back(Vec2{v[i].pos.x + v[i + 1].pos.x, v[i].pos.y + v[i + 1].pos.y} /
                              2.0f);
        ASSERT_GT(outline.size(), 8u);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2 mid = (outline[i] + outline[(i + 1) % outline.size()]) / 2.0f;
            EXPECT_LE(glm::length(outline[i] - centre), radius + 0.01f);
            EXPECT_GE(glm::length(mid - centre), radius - 0.1f - 0.01f);
        }
        // A chord every 3 px of arc would take 125.
        EXPECT_LE(outline.size(), 60u);
    }
}

}  // namespace
}  // namespace vm
