#include "engine/ui/polygon_fill.h"

#include <cmath>
#include <numeric>

namespace vm {

namespace {

float cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

}  // namespace

float twice_signed_area(std::span<const Vec2> p) {
    float sum = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool is_convex(std::span<const Vec2> p) {
    const std::size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        const int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

std::vector<int> triangulate(std::span<const Vec2> p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3) return out;
    // Corners that turn the polygon's own way are convex, whatever its winding.
    const float way = twice_signed_area(p) < 0 ? -1.0f : 1.0f;
    // Turns smaller than this (in squared pixels of the cross product) are straight.
    const float kStraight = 1e-6f;
    auto turn = [&](int a, int b, int c) { return cross(p[a], p[b], p[c]) * way; };
    auto inside = [&](int q, int a, int b, int c) {
        return turn(a, b, q) >= 0 && turn(b, c, q) >= 0 && turn(c, a, q) >= 0;
    };
    std::vector<int> ring(static_cast<std::size_t>(n));
    std::iota(ring.begin(), ring.end(), 0);
    out.reserve(static_cast<std::size_t>(n - 2) * 3);
    // An ear: a convex corner whose triangle holds no other corner. Cutting
    // it off leaves a smaller simple polygon.
    auto is_ear = [&](int a, int b, int c) {
        if (turn(a, b, c) <= kStraight) return false;
        for (int q : ring)
            if (q != a && q != b && q != c && p[q] != p[a] && p[q] != p[b] && p[q] != p[c] &&
                inside(q, a, b, c))
                return false;
        return true;
    };
    std::size_t k = 0;  // where the search for the next ear begins
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        auto at = [&](std::size_t i) { return ring[(i + m) % m]; };
        std::size_t found = m;
        for (std::size_t step = 0; step < m && found == m; ++step) {
            const std::size_t i = (k + step) % m;
            if (is_ear(at(i + m - 1), at(i), at(i + 1))) found = i;
        }
        if (found == m) {
            // No ear: a corner on a straight line, or a polygon that crosses
            // itself. Dropping a straight corner loses no area; else a corner
            // is cut off as it is, so that the walk always ends.
            found = 0;
            for (std::size_t i = 0; i < m; ++i)
                if (std::abs(turn(at(i + m - 1), at(i), at(i + 1))) <= kStraight) {
                    found = i;
                    break;
                }
        }
        const int a = at(found + m - 1), b = at(found), c = at(found + 1);
        if (std::abs(turn(a, b, c)) > kStraight) out.insert(out.end(), {a, b, c});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(found));
        k = found % ring.size();
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace vm
