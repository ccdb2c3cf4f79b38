#include "content/lettering.h"

#include <stdexcept>
#include <string>

namespace vm::content {

namespace {

// Each glyph on a grid 4 units wide and 6 tall (y up): strokes split by
// '|', each a run of points "xy". Squared, chamfered shapes, as depots and
// stations paint them; a stroke is 0.8 units wide.
constexpr float kGridHeight = 6;
constexpr float kStroke = 0.8f;
constexpr float kAdvance = 5;  // a glyph and the gap after it
constexpr float kSpace = 3;

struct Glyph {
    char c;
    const char* strokes;
};
constexpr Glyph kGlyphs[] = {
    {'A', "00 05 16 36 45 40|03 43"},
    {'B', "00 06 36 45 44 33 03|33 42 41 30 00"},
    {'C', "46 16 05 01 10 40"},
    {'D', "00 06 36 45 41 30 00"},
    {'E', "46 06 00 40|03 33"},
    {'F', "46 06 00|03 33"},
    {'G', "46 16 05 01 10 40 43 23"},
    {'H', "00 06|40 46|03 43"},
    {'I', "16 36|26 20|10 30"},
    {'J', "46 41 30 10 01 02"},
    {'K', "00 06|46 03 40"},
    {'L', "06 00 40"},
    {'M', "00 06 23 46 40"},
    {'N', "00 06 40 46"},
    {'O', "10 01 05 16 36 45 41 30 10"},
    {'0', "10 01 05 16 36 45 41 30 10"},
    {'P', "00 06 36 45 44 33 03"},
    {'Q', "10 01 05 16 36 45 41 30 10|22 40"},
    {'R', "00 06 36 45 44 33 03|23 40"},
    {'S', "46 16 05 04 13 33 42 41 30 00"},
    {'T', "06 46|26 20"},
    {'U', "06 01 10 30 41 46"},
    {'V', "06 20 46"},
    {'W', "06 10 23 30 46"},
    {'X', "06 40|00 46"},
    {'Y', "06 23 46|23 20"},
    {'Z', "06 46 00 40"},
    {'1', "15 26 20|10 30"},
    {'2', "05 16 36 45 44 00 40"},
    {'3', "05 16 36 45 44 33 13|33 42 41 30 10 01"},
    {'4', "06 02 42|36 30"},
    {'5', "46 06 04 34 43 41 30 00"},
    {'6', "36 16 05 01 10 30 41 42 33 03"},
    {'7', "06 46 10"},
    {'8', "13 04 05 16 36 45 44 33 13 02 01 10 30 41 42 33"},
    {'9', "10 30 41 45 36 16 05 04 13 43"},
    {'-', "13 33"},
};

const char* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return g.strokes;
    return nullptr;
}

float advance(char c) {
    if (c == ' ') return kSpace;
    if (!glyph(c)) throw std::invalid_argument(std::string("lettering: no glyph for '") + c + "'");
    return kAdvance;
}

// The width in grid units: the last glyph's gap left out.
float units(std::string_view text) {
    float w = 0;
    for (char c : text)
        w += advance(c);
    return text.empty() ? 0 : w - (kAdvance - 4);
}

}  // namespace

float lettering_width(std::string_view text, float height) {
    return units(text) * height / kGridHeight;
}

void add_lettering(MeshBuilder& out, std::string_view text, const Mat4& at, float height,
                   Color color) {
    const float unit = height / kGridHeight;
    const Vec3 normal = glm::normalize(Vec3(at * Vec4(0, 0, -1, 0)));
    // The line's middle on the origin: x from -width/2, y from -height/2.
    const Vec2 start{-units(text) / 2, -kGridHeight / 2};
    auto world = [&](Vec2 p) { return Vec3(at * Vec4(p * unit, 0, 1)); };
    float x = 0;
    for (char c : text) {
        const float step = advance(c);
        if (const char* g = glyph(c)) {
            Vec2 last{};
            bool joined = false;
            for (const char* s = g; *s; ++s) {
                if (*s == '|') {
                    joined = false;
                    continue;
                }
                if (*s == ' ') continue;
                const Vec2 p = start + Vec2{x + static_cast<float>(s[0] - '0'),
                                            static_cast<float>(s[1] - '0')};
                ++s;
                if (joined) {
                    // The stroke from `last` to `p`, its ends squared off half
                    // a stroke beyond both points so that the corners close.
                    const Vec2 d = glm::normalize(p - last) * (kStroke / 2);
                    const Vec2 side{-d.y, d.x};
                    const Vec3 corner = world(last - d - side);
                    out.add_quad(corner, world(p + d - side) - corner,
                                 world(last - d + side) - corner, normal, {0, 0}, {1, 1}, color);
                }
                last = p;
                joined = true;
            }
        }
        x += step;
    }
}

}  // namespace vm::content
