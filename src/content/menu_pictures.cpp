#include "content/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/sprites.h"
#include "engine/ui/ui_pen.h"

namespace vm::content {

namespace {

constexpr float kFrame = 0.08f;  // the frame's rounding
const Color kWhite{1, 1, 1, 1};
const Color kAsphalt{0.22f, 0.23f, 0.27f, 1};
const Color kGrass{0.36f, 0.62f, 0.3f, 1};
const Color kPaint{0.95f, 0.95f, 0.88f, 1};

// Degrees run clockwise from the top, as on a clock face: 0 gives the point straight above the
// centre, since y grows downwards, and 90 the point to its right.
Vec2 on_circle(Vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + Vec2{std::sin(a), -std::cos(a)} * radius;
}

// An ellipse's outline as points, for a convex fill or a closed line.
std::vector<Vec2> ellipse(Vec2 centre, Vec2 radii) {
    std::vector<Vec2> points;
    for (int i = 0; i < 24; ++i) {
        const float a = glm::radians(15.0f * static_cast<float>(i));
        points.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return points;
}

void sky(const Pen& pen, Color top, Color bottom) {
    pen.rect_gradient({0, 0}, {1, 1}, top, bottom, kFrame);
}

// A rectangle with only its bottom corners rounded, as the frame's are: a
// road or a field reaching the picture's bottom edge. (Rounded all round,
// its top corners left notches of sky where it met the picture's sides.)
void bottom_rounded(const Pen& pen, Vec2 min, Vec2 max, Color c, float rounding) {
    pen.rect(min, max, c, rounding);
    pen.rect(min, {max.x, std::min(max.y, min.y + rounding)}, c);
}

void cloud(const Pen& pen, Vec2 at, float size, Color c) {
    // The side puffs sit -0.09 x 4 = -0.36 and 0.1 x 4 = 0.4 sizes from the middle, less than
    // their radii, so the three circles overlap at any size.
    pen.circle(at + Vec2{-0.09f, 0.02f} * size * 4.0f, size * 0.8f, c);
    pen.circle(at, size, c);
    pen.circle(at + Vec2{0.1f, 0.03f} * size * 4.0f, size * 0.75f, c);
    pen.rect(at + Vec2{-0.36f, 0.0f} * size, at + Vec2{0.4f, 0.18f} * size * 4.0f, c, size * 0.3f);
}

// A small bus seen from the side, facing right, its wheels on `ground`.
void bus(const Pen& pen, Vec2 left, float length, float ground, Color paint) {
    // All measures are shares of the length, so the bus scales as one piece, and its height in the
    // picture follows from the ground alone. With length 0.5 and ground 0.84, h is 0.18 and the
    // body runs from y 0.63 to 0.81.
    const float h = length * 0.36f;
    const Vec2 min{left.x, ground - h - length * 0.06f};
    const Vec2 max{left.x + length, ground - length * 0.06f};
    pen.rect(min, max, paint, length * 0.06f);
    pen.rect({min.x + length * 0.06f, min.y + h * 0.14f},
             {max.x - length * 0.05f, min.y + h * 0.5f}, {0.2f, 0.3f, 0.42f, 1}, length * 0.02f);
    // The window band is 0.89 of the length (1 - 0.06 - 0.05). Four bars in the body's paint cut
    // it into five equal panes.
    for (int i = 1; i < 5; ++i) {
        const float x = min.x + length * 0.06f + (length * 0.89f) * static_cast<float>(i) / 5;
        pen.line({x, min.y + h * 0.14f}, {x, min.y + h * 0.5f}, paint, length * 0.015f);
    }
    // The lamp takes 0.04 of the length at the front, inside the 0.05 left free by the window
    // band, so the two do not touch.
    pen.rect({max.x - length * 0.04f, min.y + h * 0.14f}, {max.x, min.y + h * 0.28f},
             {1, 0.8f, 0.3f, 1}, 0);
    for (float x : {0.22f, 0.78f}) {
        pen.circle({min.x + length * x, ground - length * 0.07f}, length * 0.09f,
                   {0.1f, 0.1f, 0.12f, 1});
        pen.circle({min.x + length * x, ground - length * 0.07f}, length * 0.04f,
                   {0.75f, 0.76f, 0.8f, 1});
    }
}

void city_route(const Pen& pen) {
    sky(pen, {0.45f, 0.68f, 0.95f, 1}, {0.78f, 0.88f, 0.98f, 1});
    // The town behind, then the road with a stop and its sign.
    const float tops[] = {0.38f, 0.28f, 0.44f, 0.32f, 0.4f};
    const Color walls[] = {{0.82f, 0.62f, 0.5f, 1},
                           {0.6f, 0.68f, 0.78f, 1},
                           {0.9f, 0.82f, 0.62f, 1},
                           {0.7f, 0.55f, 0.6f, 1},
                           {0.62f, 0.74f, 0.66f, 1}};
    for (int i = 0; i < 5; ++i) {
        const float x = 0.02f + 0.195f * static_cast<float>(i);
        pen.rect({x, tops[i]}, {x + 0.18f, 0.72f}, walls[i], 0.01f);
        for (float wy = tops[i] + 0.05f; wy < 0.66f; wy += 0.09f)
            for (float wx : {0.035f, 0.105f})
                pen.rect({x + wx, wy}, {x + wx + 0.04f, wy + 0.045f}, {0.25f, 0.35f, 0.5f, 1}, 0);
    }
    bottom_rounded(pen, {0, 0.72f}, {1, 1}, kAsphalt, kFrame);
    pen.rect({0, 0.7f}, {1, 0.74f}, {0.7f, 0.7f, 0.72f, 1});
    for (float x = 0.05f; x < 1; x += 0.2f)
        pen.rect({x, 0.87f}, {x + 0.1f, 0.89f}, kPaint);
    bus(pen, {0.12f, 0}, 0.5f, 0.84f, {0.95f, 0.72f, 0.1f, 1});
    pen.line({0.8f, 0.74f}, {0.8f, 0.5f}, {0.3f, 0.3f, 0.34f, 1}, 0.02f);
    pen.circle({0.8f, 0.47f}, 0.065f, {0.15f, 0.55f, 0.25f, 1});
    pen.text({0.772f, 0.425f}, "H", 0.09f, kWhite, true);
}

void free_ride(const Pen& pen) {
    sky(pen, {0.38f, 0.62f, 0.95f, 1}, {0.85f, 0.9f, 0.98f, 1});
    pen.circle({0.78f, 0.22f}, 0.09f, {1, 0.92f, 0.55f, 1});
    // Hills, and the open road running away to them.
    pen.polygon({{0, 0.6f}, {0, 0.45f}, {0.18f, 0.4f}, {0.42f, 0.5f}, {0.5f, 0.6f}},
                {0.42f, 0.68f, 0.36f, 1});
    pen.polygon({{0.45f, 0.6f}, {0.7f, 0.42f}, {0.88f, 0.44f}, {1, 0.5f}, {1, 0.6f}},
                {0.34f, 0.6f, 0.3f, 1});
    bottom_rounded(pen, {0, 0.6f}, {1, 1}, kGrass, kFrame);
    pen.polygon({{0.47f, 0.6f}, {0.53f, 0.6f}, {0.85f, 1}, {0.15f, 1}}, kAsphalt);
    // The centre line's dashes, the last one ending inside the picture.
    for (float t = 0.04f; t + 0.1f <= 1; t += 0.2f) {
        const float y0 = 0.6f + 0.4f * t, y1 = 0.6f + 0.4f * (t + 0.1f);
        pen.polygon({{0.5f - 0.004f - 0.01f * t, y0},
                     {0.5f + 0.004f + 0.01f * t, y0},
                     {0.5f + 0.004f + 0.01f * (t + 0.1f), y1},
                     {0.5f - 0.004f - 0.01f * (t + 0.1f), y1}},
                    kPaint);
    }
    for (float x : {0.12f, 0.88f}) {
        pen.rect({x - 0.012f, 0.55f}, {x + 0.012f, 0.68f}, {0.45f, 0.3f, 0.2f, 1});
        pen.circle({x, 0.52f}, 0.07f, {0.2f, 0.5f, 0.25f, 1});
    }
}

void rush_hour(const Pen& pen) {
    sky(pen, {0.95f, 0.62f, 0.35f, 1}, {0.98f, 0.85f, 0.6f, 1});
    bottom_rounded(pen, {0, 0.62f}, {1, 1}, kAsphalt, kFrame);
    pen.rect({0, 0.6f}, {1, 0.64f}, {0.7f, 0.7f, 0.72f, 1});
    // Cars nose to tail, a bus among them, under a red light.
    const Color cars[] = {{0.85f, 0.2f, 0.2f, 1},
                          {0.2f, 0.45f, 0.85f, 1},
                          {0.95f, 0.95f, 0.95f, 1},
                          {0.3f, 0.7f, 0.4f, 1}};
    for (int i = 0; i < 4; ++i) {
        const float x = 0.04f + 0.24f * static_cast<float>(i);
        if (i == 1) continue;
        pen.rect({x, 0.72f}, {x + 0.2f, 0.82f}, cars[i], 0.03f);
        pen.rect({x + 0.04f, 0.66f}, {x + 0.16f, 0.73f}, cars[i], 0.03f);
        pen.rect({x + 0.06f, 0.675f}, {x + 0.14f, 0.715f}, {0.25f, 0.35f, 0.5f, 1}, 0.01f);
        for (float wx : {0.04f, 0.16f})
            pen.circle({x + wx, 0.83f}, 0.025f, {0.1f, 0.1f, 0.12f, 1});
    }
    bus(pen, {0.27f, 0}, 0.24f, 0.87f, {0.85f, 0.22f, 0.2f, 1});
    pen.rect({0.82f, 0.12f}, {0.94f, 0.46f}, {0.15f, 0.15f, 0.18f, 1}, 0.03f);
    pen.line({0.88f, 0.46f}, {0.88f, 0.62f}, {0.15f, 0.15f, 0.18f, 1}, 0.025f);
    pen.circle({0.88f, 0.18f}, 0.04f, {1, 0.2f, 0.15f, 1});
    pen.circle({0.88f, 0.29f}, 0.04f, {0.35f, 0.3f, 0.1f, 1});
    pen.circle({0.88f, 0.4f}, 0.04f, {0.1f, 0.3f, 0.15f, 1});
    // The clock at eight.
    pen.circle({0.2f, 0.25f}, 0.13f, kWhite);
    pen.ring({0.2f, 0.25f}, 0.13f, {0.3f, 0.3f, 0.35f, 1}, 0.02f);
    pen.line({0.2f, 0.25f}, on_circle({0.2f, 0.25f}, 0.07f, 240), {0.2f, 0.2f, 0.25f, 1}, 0.025f);
    pen.line({0.2f, 0.25f}, on_circle({0.2f, 0.25f}, 0.1f, 0), {0.2f, 0.2f, 0.25f, 1}, 0.018f);
}

void sunny(const Pen& pen) {
    sky(pen, {0.3f, 0.6f, 0.98f, 1}, {0.72f, 0.88f, 1, 1});
    const Vec2 sun{0.42f, 0.4f};
    // Twelve rays, 30 degrees apart, close the circle. They start 0.2 from the centre, which
    // leaves a gap round the disc of radius 0.17.
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        pen.line(on_circle(sun, 0.2f, a), on_circle(sun, 0.28f, a), {1, 0.85f, 0.3f, 1}, 0.035f);
    }
    pen.circle(sun, 0.17f, {1, 0.82f, 0.2f, 1});
    pen.circle(sun - Vec2{0.04f, 0.04f}, 0.09f, {1, 0.93f, 0.55f, 1});
    cloud(pen, {0.7f, 0.66f}, 0.08f, kWhite);
}

void rain(const Pen& pen) {
    sky(pen, {0.42f, 0.47f, 0.56f, 1}, {0.62f, 0.66f, 0.72f, 1});
    for (int i = 0; i < 14; ++i) {
        const float x = 0.12f + 0.055f * static_cast<float>(i);
        const float y = 0.55f + 0.12f * static_cast<float>((i * 7) % 3);
        pen.line({x, y}, {x - 0.04f, y + 0.13f}, {0.7f, 0.82f, 1, 1}, 0.022f);
    }
    cloud(pen, {0.46f, 0.34f}, 0.12f, {0.85f, 0.87f, 0.9f, 1});
    cloud(pen, {0.62f, 0.42f}, 0.09f, {0.7f, 0.72f, 0.78f, 1});
    // The wet road, a puddle on it with a drop's rings.
    bottom_rounded(pen, {0, 0.84f}, {1, 1}, kAsphalt, kFrame);
    pen.polygon(ellipse({0.5f, 0.92f}, {0.26f, 0.045f}), {0.45f, 0.52f, 0.64f, 1});
    pen.polyline(ellipse({0.5f, 0.92f}, {0.09f, 0.018f}), {0.8f, 0.88f, 1, 1}, 0.01f, true);
    pen.polyline(ellipse({0.5f, 0.92f}, {0.16f, 0.03f}), {0.65f, 0.74f, 0.9f, 1}, 0.008f, true);
}

// The part of the disc round `moon` that the disc round `shade` leaves: a
// crescent, drawn in thin convex strips so that no cut-out disc lies over
// the sky's gradient. Each strip runs from the moon's rim along the line
// between the centres to where the shade's rim (or the far rim) begins.
void crescent(const Pen& pen, Vec2 moon, float radius, Vec2 shade, float shade_radius, Color c) {
    const Vec2 d = glm::normalize(shade - moon);
    // How far from `p` along d the crescent goes.
    auto inner = [&](Vec2 p) {
        const Vec2 f = p - shade;
        const float b = glm::dot(f, d), cc = glm::dot(f, f) - shade_radius * shade_radius;
        const float disc = b * b - cc;
        // Across the moon: the chord's other end.
        const float across = -2 * glm::dot(p - moon, d);
        if (disc < 0) return p + d * across;
        const float t = -b - std::sqrt(disc);
        return p + d * std::clamp(t, 0.0f, across);
    };
    constexpr int kStrips = 24;
    constexpr float kStep = 180.0f / kStrips;  // degrees of rim a strip takes
    constexpr float kOverlap = 1.5f;           // degrees over its neighbours: no seams
    const float towards = glm::degrees(std::atan2(d.x, -d.y));  // clockwise from up
    for (int i = 0; i < kStrips; ++i) {
        // The rim facing away from the shade, from one side round to the other.
        const float a = towards + 90 + kStep * static_cast<float>(i);
        const float lo = a - (i > 0 ? kOverlap : 0);
        const float hi = a + kStep + (i + 1 < kStrips ? kOverlap : 0);
        const Vec2 p0 = on_circle(moon, radius, lo), p1 = on_circle(moon, radius, hi);
        pen.polygon({p0, p1, inner(p1), inner(p0)}, c);
    }
}

void night(const Pen& pen) {
    sky(pen, {0.04f, 0.05f, 0.16f, 1}, {0.15f, 0.16f, 0.35f, 1});
    const Vec2 stars[] = {{0.15f, 0.18f}, {0.3f, 0.1f},  {0.62f, 0.14f}, {0.82f, 0.3f},
                          {0.2f, 0.42f},  {0.9f, 0.12f}, {0.5f, 0.28f},  {0.72f, 0.5f}};
    for (const Vec2& s : stars)
        pen.circle(s, 0.012f, {1, 1, 0.9f, 1});
    crescent(pen, {0.62f, 0.36f}, 0.16f, {0.69f, 0.31f}, 0.14f, {0.98f, 0.94f, 0.75f, 1});
    // Lit windows in the dark town.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.04f + 0.24f * static_cast<float>(i);
        const float top = 0.62f + 0.06f * static_cast<float>(i % 2);
        // The end houses rounded at the bottom only, inside the frame's corners.
        bottom_rounded(pen, {x, top}, {x + 0.22f, 1}, {0.1f, 0.1f, 0.18f, 1},
                       i == 0 || i == 3 ? kFrame : 0);
        for (float wy = top + 0.05f; wy < 0.95f; wy += 0.09f)
            for (float wx : {0.04f, 0.13f})
                if (static_cast<int>((x + wx + wy) * 37) % 3 != 0)
                    pen.rect({x + wx, wy}, {x + wx + 0.05f, wy + 0.04f}, {1, 0.82f, 0.45f, 1});
    }
}

}  // namespace

void define_menu_pictures() {
    const std::pair<const char*, void (*)(const Pen&)> pictures[] = {
        {picture::kCityRoute, city_route},
        {picture::kFreeRide, free_ride},
        {picture::kRushHour, rush_hour},
        {picture::kSunny, sunny},
        {picture::kRain, rain},
        {picture::kNight, night},
    };
    // The lambda copies the function pointer, so it does not refer back to this local table. Of
    // the tint only the alpha is used: a picture can be faded but keeps its own colours.
    for (const auto& [name, draw] : pictures)
        Sprites::define(
            name, [draw](const Pen& pen, const SpriteLook& look) { draw(pen.faded(look.tint.a)); });
}

}  // namespace vm::content
