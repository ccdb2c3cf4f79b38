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
            // of a stroke, half a pixel of a fill.
            EXPECT_LE(r.beyond, outline ? 1.01f : 0.75f);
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

}  // namespace
}  // namespace vm
