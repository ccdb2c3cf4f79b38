// The pen's shapes, checked on the draw lists Dear ImGui builds (no GL): a
// rounded shape stays inside its rectangle however its corners meet.
#include "engine/ui/ui_pen.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <string>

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

}  // namespace
}  // namespace vm
