// Triangles for shapes that are not convex: they cover the shape once, in
// its own winding, whichever way its points run.
#include "engine/ui/polygon_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vm {
namespace {

// Corners alternate between the two radii at equal angles around (100, 100), starting straight up:
// star(5, 50, 20) gives ten points, the first at (100, 50), the second 36 degrees on at about
// (111.8, 83.8).
std::vector<Vec2> star(int points, float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({100 + std::sin(a) * r, 100 - std::cos(a) * r});
    }
    return out;
}

// A crescent: an outer arc from horn to horn, and an inner one back.
std::vector<Vec2> crescent() {
    std::vector<Vec2> out;
    for (int i = 0; i <= 24; ++i) {
        const float a = 0.6f + 5.0f * static_cast<float>(i) / 24;
        out.push_back({100 + std::cos(a) * 50, 100 + std::sin(a) * 50});
    }
    // Runs backwards and leaves out both end steps, so the outline closes without crossing itself
    // and the horns are the outer arc's own end points: 25 outer and 23 inner points.
    for (int i = 23; i >= 1; --i) {
        const float a = 0.6f + 5.0f * static_cast<float>(i) / 24;
        out.push_back({115 + std::cos(a) * 38, 100 + std::sin(a) * 38});
    }
    return out;
}

struct Shape {
    std::string name;
    std::vector<Vec2> points;
    bool convex;
};

std::vector<Shape> shapes() {
    return {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"square with a point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
        {"L", {{0, 0}, {4, 0}, {4, 6}, {10, 6}, {10, 10}, {0, 10}}, false},
        {"comb",
         {{0, 0},
          {2, 0},
          {2, 8},
          {4, 8},
          {4, 0},
          {6, 0},
          {6, 8},
          {8, 8},
          {8, 0},
          {10, 0},
          {10, 10},
          {0, 10}},
         false},
        {"five-pointed star", star(5, 50, 20), false},
        {"crescent", crescent(), false},
    };
}

TEST(PolygonFillTest, TrianglesCoverTheShapeOnceInEitherWinding) {
    // Taken by value because the second pass reverses the points in place; the forward pass has to
    // come first.
    for (Shape s : shapes()) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(s.name + (reversed ? ", reversed" : ""));
            if (reversed) std::reverse(s.points.begin(), s.points.end());
            EXPECT_EQ(is_convex(s.points), s.convex);
            const std::vector<int> t = triangulate(s.points);
            ASSERT_EQ(t.size() % 3, 0u);
            // An upper bound, since n points need at most n - 2 triangles: the L's six give no
            // more than 4, or 12 indices.
            EXPECT_LE(t.size(), (s.points.size() - 2) * 3);
            // Reversing the points flips the sign but not the size: 200 either way for the 10 by
            // 10 square.
            const float area = twice_signed_area(s.points);
            float covered = 0;
            for (std::size_t i = 0; i < t.size(); i += 3) {
                const Vec2 tri[] = {s.points[t[i]], s.points[t[i + 1]], s.points[t[i + 2]]};
                const float a = twice_signed_area(tri);
                // Each piece turns the shape's own way: none folds back over another.
                EXPECT_GE(a * area, 0) << "triangle " << i / 3;
                covered += std::abs(a);
            }
            // A gap would lower the sum and an overlap raise it. The tolerance scales with the
            // shape, 0.02 for the square's 200.
            EXPECT_NEAR(covered, std::abs(area), std::abs(area) * 1e-4f);
        }
    }
}

// Below three points there is no area to fill, and the result is an empty list.
TEST(PolygonFillTest, TooFewPointsGiveNoTriangles) {
    EXPECT_TRUE(triangulate(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
}

}  // namespace
}  // namespace vm
