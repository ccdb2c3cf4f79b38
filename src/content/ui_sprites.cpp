/*
 * Draws the game's pedals, prompts and icons from plain shapes. The first call of
 * define_ui_sprites runs define_all, which gives Sprites::define a name and a drawing function for
 * every sprite. A drawing function gets a Pen to paint with and a SpriteLook whose tint is the
 * main colour, and it keeps no state between calls. Positions are fractions of a unit square with
 * y growing downwards, and shapes are painted in order, so a later one covers an earlier one. The
 * helpers before define_all hold shapes that several sprites share or that need some arithmetic.
 */
#include "content/ui_sprites.h"

#include <cmath>
#include <vector>

#include "content/menu_palette.h"
#include "engine/ui/sprites.h"
#include "engine/ui/ui_pen.h"

namespace vm::content {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kRubber{0.12f, 0.13f, 0.16f, 1};
constexpr Color kRib{0.27f, 0.29f, 0.34f, 1};
constexpr Color kOutline{0.05f, 0.07f, 0.14f, 0.85f};
constexpr Color kWhite{1, 1, 1, 1};
// Half transparent, so a "hole" darkens the tint under it and does not cut through the shape. It
// has to be painted after the part it sits on.
constexpr Color kHole{0.02f, 0.03f, 0.08f, 0.5f};

// Degrees start at the top and grow clockwise, because y points down: 0 gives the point above the
// centre, 90 the one to its right, 180 the one below. The angles given to pen.arc in the sprites
// follow the same convention.
Vec2 on_circle(Vec2 centre, float radius, float degrees) {
    const float a = glm::radians(degrees);
    return centre + Vec2{std::sin(a), -std::cos(a)} * radius;
}

// One outline, filled as one shape: drawn as a core and five points, the
// pieces' edges showed as light seams inside the star.
void star(const Pen& pen, Vec2 c, float outer, float inner, Color colour) {
    std::vector<Vec2> outline;
    // Ten corners, 36 degrees apart, alternate between the two radii: i = 0 is an outer point
    // straight up, i = 1 an inner corner at 36 degrees, i = 2 the next outer point at 72.
    for (int i = 0; i < 10; ++i)
        outline.push_back(on_circle(c, i % 2 == 0 ? outer : inner, 36.0f * static_cast<float>(i)));
    pen.polygon(outline, colour);
}

// An arrow head at `tip`, pointing along `direction` (a unit vector).
void arrow_head(const Pen& pen, Vec2 tip, Vec2 direction, float size, Color colour) {
    // The direction turned by a quarter. The two back corners lie `size` behind the tip and 0.75 *
    // size to either side, so the head is 1.5 times as wide as it is long; a direction that is not
    // of unit length would scale both.
    const Vec2 side{-direction.y, direction.x};
    const Vec2 base = tip - direction * size;
    pen.polygon({tip, base + side * (size * 0.75f), base - side * (size * 0.75f)}, colour);
}

// Built from the back forwards: a shadow shifted down and right, a shaded rim in the tint, a
// rubber pad 0.08 inside it, then the ribs. The pad has a fixed colour, so the tint shows on the
// rim alone.
void pedal(const Pen& pen, const SpriteLook& look, Vec2 min, Vec2 max, int ribs) {
    const Color rim = look.tint;
    pen.rect(min + Vec2{0.03f, 0.05f}, max + Vec2{0.02f, 0.04f}, {0, 0, 0, 0.3f}, 0.12f);
    pen.rect_gradient(min, max, lighter(rim, 0.25f), darker(rim, 0.3f), 0.12f);
    const Vec2 inset{0.08f, 0.08f};
    const Vec2 pmin = min + inset, pmax = max - inset;
    pen.rect(pmin, pmax, kRubber, 0.07f);
    // The pad is cut into ribs * 2 + 1 equal stripes, and the odd ones become ribs, which leaves a
    // gap above the first and below the last. For the gas pedal the pad runs from 0.10 to 0.87, so
    // 5 ribs give 11 stripes of 0.07 and the first rib starts at 0.17.
    const float h = (pmax.y - pmin.y) / static_cast<float>(ribs * 2 + 1);
    for (int i = 0; i < ribs; ++i) {
        const float y = pmin.y + h * static_cast<float>(i * 2 + 1);
        pen.rect({pmin.x + 0.05f, y}, {pmax.x - 0.05f, y + h}, kRib, h * 0.5f);
    }
    // A light along the top edge: the pedal catches the light.
    pen.rect({min.x + 0.05f, min.y + 0.015f}, {max.x - 0.05f, min.y + 0.04f}, {1, 1, 1, 0.35f},
             0.012f);
}

// The raised look comes from the offsets. The dark disc spans 0.03 to 0.97 in height and the face
// 0.03 to 0.92, so they touch at the top and a lip of 0.05 shows at the bottom. The shadow ends at
// 1.0, the edge of the square.
void round_button(const Pen& pen, Color tint) {
    pen.circle(kCentre + Vec2{0, 0.03f}, 0.47f, {0, 0, 0, 0.28f});
    pen.circle(kCentre, 0.47f, darker(tint, 0.35f));
    pen.circle(kCentre - Vec2{0, 0.025f}, 0.445f, tint);
    pen.circle(kCentre - Vec2{0, 0.12f}, 0.3f, {1, 1, 1, 0.08f});
}

void wheel(const Pen& pen, Color hub, float rim_thickness) {
    const Color dark{0.12f, 0.13f, 0.16f, 1};
    pen.ring(kCentre + Vec2{0, 0.02f}, 0.42f, {0, 0, 0, 0.3f}, rim_thickness);
    // Spokes to the right, down and left, with none at the top. They are painted before the rim
    // and the hub disc, which cover their ends.
    for (float a : {90.0f, 180.0f, 270.0f})
        pen.line(kCentre, on_circle(kCentre, 0.4f, a), dark, 0.1f);
    pen.ring(kCentre, 0.42f, dark, rim_thickness);
    pen.ring(kCentre, 0.42f - rim_thickness * 0.3f, {0.32f, 0.34f, 0.4f, 1}, 0.025f);
    // The top of the rim is marked so that the turn shows.
    pen.arc(kCentre, 0.42f, -14, 14, hub, rim_thickness);
    pen.circle(kCentre, 0.15f, {0.2f, 0.21f, 0.25f, 1});
    pen.circle(kCentre, 0.09f, hub);
}

void speaker(const Pen& pen, Color c) {
    pen.rect({0.12f, 0.38f}, {0.3f, 0.62f}, c, 0.03f);
    pen.polygon({{0.28f, 0.38f}, {0.5f, 0.18f}, {0.5f, 0.82f}, {0.28f, 0.62f}}, c);
}

// A hand pointing up, drawn twice: a dark outline, then the hand.
void hand(const Pen& pen, const SpriteLook& look) {
    // The whole outline is finished before any of the fill starts. Outlining part by part would
    // leave dark lines inside the hand where finger, palm and thumb overlap.
    for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? 0.035f : 0;
        const Color c = pass == 0 ? kOutline : look.tint;
        // Boxes grow by g on each side, and their corner radius by g as well, which keeps the
        // outline equally wide around the corners. On the second pass g is 0 and the parts have
        // their plain size.
        const Vec2 grow{g, g};
        pen.rect(Vec2{0.41f, 0.04f} - grow, Vec2{0.57f, 0.58f} + grow, c, 0.08f + g);
        pen.rect(Vec2{0.3f, 0.44f} - grow, Vec2{0.8f, 0.92f} + grow, c, 0.15f + g);
        for (float x : {0.62f, 0.72f})
            pen.rect(Vec2{x - 0.06f, 0.38f} - grow, Vec2{x + 0.06f, 0.6f} + grow, c, 0.06f + g);
        // The thumb is a thick line, so its thickness takes 2 * g to gain the same g on both
        // sides.
        pen.line({0.33f, 0.66f}, {0.17f, 0.48f}, c, 0.13f + 2 * g);
    }
    // The fingernail.
    pen.rect({0.45f, 0.1f}, {0.53f, 0.16f}, {0.85f, 0.85f, 0.9f, 1}, 0.03f);
}

void define_all() {
    Sprites::define(sprite::kGasPedal, [](const Pen& pen, const SpriteLook& look) {
        pedal(pen, look, {0.17f, 0.02f}, {0.83f, 0.95f}, 5);
    });
    Sprites::define(sprite::kBrakePedal, [](const Pen& pen, const SpriteLook& look) {
        pedal(pen, look, {0.05f, 0.2f}, {0.95f, 0.82f}, 3);
    });
    Sprites::define(sprite::kArrowLeft, [](const Pen& pen, const SpriteLook& look) {
        round_button(pen, look.tint);
        // The arrow is centred at y = 0.47, not 0.5, to sit on the button face that round_button
        // shifts up by 0.025. The shaft starts at 0.55, inside the head that ends at 0.6, so no
        // gap shows between them.
        pen.polygon({{0.26f, 0.47f}, {0.6f, 0.25f}, {0.6f, 0.69f}}, kWhite);
        pen.rect({0.55f, 0.39f}, {0.74f, 0.55f}, kWhite, 0.03f);
    });
    Sprites::define(sprite::kArrowRight, [](const Pen& pen, const SpriteLook& look) {
        round_button(pen, look.tint);
        // The left arrow mirrored by x -> 1 - x, so 0.26 becomes 0.74. The last two corners are
        // swapped as well, which keeps the corners running clockwise on the screen as in the left
        // arrow.
        pen.polygon({{0.74f, 0.47f}, {0.4f, 0.69f}, {0.4f, 0.25f}}, kWhite);
        pen.rect({0.26f, 0.39f}, {0.45f, 0.55f}, kWhite, 0.03f);
    });
    Sprites::define(sprite::kSteerButtons, [](const Pen& pen, const SpriteLook& look) {
        pen.circle({0.25f, 0.5f}, 0.23f, look.tint);
        pen.circle({0.75f, 0.5f}, 0.23f, look.tint);
        pen.polygon({{0.13f, 0.5f}, {0.32f, 0.38f}, {0.32f, 0.62f}}, kHole);
        pen.polygon({{0.87f, 0.5f}, {0.68f, 0.62f}, {0.68f, 0.38f}}, kHole);
    });
    Sprites::define(sprite::kSteeringWheel,
                    [](const Pen& pen, const SpriteLook& look) { wheel(pen, look.tint, 0.12f); });
    Sprites::define(sprite::kSeatBelt, [](const Pen& pen, const SpriteLook& look) {
        pen.circle({0.5f, 0.2f}, 0.12f, look.tint);
        pen.rect({0.27f, 0.36f}, {0.73f, 0.94f}, look.tint, 0.16f);
        pen.line({0.31f, 0.38f}, {0.7f, 0.88f}, kOutline, 0.1f);
        // The buckle lies over the middle of the strap, near (0.505, 0.63), so it has to come
        // after the line.
        pen.rect({0.44f, 0.56f}, {0.58f, 0.68f}, lighter(look.tint, 0.5f), 0.02f);
    });
    Sprites::define(sprite::kEngine, [](const Pen& pen, const SpriteLook& look) {
        const Color c = look.tint;
        // Neighbouring parts of the engine overlap by 0.02, for example the neck from 0.28 under a
        // cap that ends at 0.3, so that they read as one silhouette.
        pen.rect({0.33f, 0.18f}, {0.63f, 0.3f}, c, 0.03f);
        pen.rect({0.44f, 0.28f}, {0.52f, 0.38f}, c);
        pen.rect({0.2f, 0.36f}, {0.78f, 0.82f}, c, 0.06f);
        pen.rect({0.06f, 0.5f}, {0.22f, 0.64f}, c, 0.02f);
        pen.rect({0.76f, 0.44f}, {0.92f, 0.74f}, c, 0.03f);
        for (float x : {0.34f, 0.49f, 0.64f})
            pen.rect({x - 0.03f, 0.46f}, {x + 0.03f, 0.72f}, kHole, 0.03f);
    });
    Sprites::define(sprite::kHintHand, hand);
    Sprites::define(sprite::kGasHint, [](const Pen& pen, const SpriteLook& look) {
        // Drawn in the square at the middle of a wide image: the words run
        // past it to the left, towards the middle of the screen (the pedal
        // stands near its right edge, and centred they came within a few
        // pixels of it), and end a little right of the hand.
        const char* words = "Hold to drive";
        const float size = 0.19f;
        const Vec2 extent = pen.measure(words, size, true);
        // Adds 0.12 of padding on either side of the words. The right edge stays at 0.9, so longer
        // words push the left edge further out: a text 1.2 wide gives a chip 1.44 wide that starts
        // at -0.54.
        const float w = extent.x + 0.24f;
        const float right = 0.9f;
        // A chip as the HUD's are, with their light edge against a night sky.
        pen.rect({right - w, 0.0f}, {right, 0.34f}, menu_palette::kChip, 0.17f);
        pen.rect_outline({right - w, 0.0f}, {right, 0.34f}, menu_palette::kChipEdge, 0.17f,
                         0.0125f);
        // Centres the words in the chip from their measured size. With the same 1.2 the text
        // starts at -0.42, which is the chip's left edge plus the padding; 0.17 is half the chip's
        // height.
        pen.text({right - w / 2 - extent.x / 2, 0.17f - extent.y / 2}, words, size, look.tint,
                 true);
        // The tint belongs to the words here, so the hand works from a copy of the look with its
        // own white.
        SpriteLook hand_look = look;
        hand_look.tint = kWhite;
        // The first frame puts the origin at (0.5, 0.68), at 0.6 of the size and turned half
        // round; the second shifts by half a unit so that the hand turns about its own centre. The
        // fingertip at y = 0.04 lands at 0.68 + 0.6 * 0.46 = 0.956, and the wrist at about 0.43,
        // clear of the chip that ends at 0.34.
        hand(pen.framed({0.5f, 0.68f}, 0.6f, 180).framed({-0.5f, -0.5f}, 1), hand_look);
    });
    Sprites::define(sprite::kTick, [](const Pen& pen, const SpriteLook& look) {
        // A white rim keeps the disc apart from a card or a gold ring under it.
        pen.circle(kCentre, 0.48f, kWhite);
        pen.circle(kCentre, 0.4f, look.tint);
        pen.polyline({{0.27f, 0.53f}, {0.43f, 0.69f}, {0.74f, 0.35f}}, kWhite, 0.12f);
    });
    Sprites::define(sprite::kCoin, [](const Pen& pen, const SpriteLook& look) {
        const Color gold = look.tint;
        pen.circle(kCentre + Vec2{0, 0.03f}, 0.47f, {0, 0, 0, 0.25f});
        pen.circle(kCentre, 0.47f, darker(gold, 0.3f));
        pen.circle(kCentre, 0.41f, gold);
        pen.ring(kCentre, 0.33f, lighter(gold, 0.35f), 0.04f);
        star(pen, kCentre, 0.22f, 0.09f, darker(gold, 0.18f));
        // Angles from -75 to -15 lie left of the top, so the gleam sits at the upper left.
        pen.arc(kCentre, 0.37f, -75, -15, {1, 1, 1, 0.6f}, 0.05f);
    });
    Sprites::define(sprite::kLock, [](const Pen& pen, const SpriteLook& look) {
        // The upper half of a circle whose centre is on the top edge of the body, so both ends of
        // the shackle meet the body at y = 0.44.
        pen.arc({0.5f, 0.44f}, 0.19f, -90, 90, lighter(look.tint, 0.45f), 0.09f);
        pen.rect({0.22f, 0.44f}, {0.78f, 0.9f}, look.tint, 0.09f);
        pen.rect({0.26f, 0.47f}, {0.74f, 0.56f}, {1, 1, 1, 0.18f}, 0.05f);
        pen.circle({0.5f, 0.64f}, 0.065f, kHole);
        pen.polygon({{0.47f, 0.66f}, {0.53f, 0.66f}, {0.55f, 0.79f}, {0.45f, 0.79f}}, kHole);
    });
    Sprites::define(sprite::kSoundOn, [](const Pen& pen, const SpriteLook& look) {
        speaker(pen, look.tint);
        // Both waves are centred on 90 degrees, which is to the right, and share the middle of the
        // speaker's wide edge as their centre.
        pen.arc({0.5f, 0.5f}, 0.15f, 45, 135, look.tint, 0.07f);
        pen.arc({0.5f, 0.5f}, 0.29f, 45, 135, look.tint, 0.07f);
    });
    Sprites::define(sprite::kSoundOff, [](const Pen& pen, const SpriteLook& look) {
        speaker(pen, look.tint);
        pen.line({0.62f, 0.37f}, {0.86f, 0.63f}, look.tint, 0.08f);
        pen.line({0.86f, 0.37f}, {0.62f, 0.63f}, look.tint, 0.08f);
    });
    Sprites::define(sprite::kPause, [](const Pen& pen, const SpriteLook& look) {
        pen.rect({0.29f, 0.24f}, {0.43f, 0.76f}, look.tint, 0.04f);
        pen.rect({0.57f, 0.24f}, {0.71f, 0.76f}, look.tint, 0.04f);
    });
    Sprites::define(sprite::kCamera, [](const Pen& pen, const SpriteLook& look) {
        pen.rect({0.34f, 0.2f}, {0.6f, 0.34f}, look.tint, 0.04f);
        pen.rect({0.12f, 0.3f}, {0.88f, 0.8f}, look.tint, 0.1f);
        pen.circle({0.5f, 0.55f}, 0.19f, kHole);
        pen.circle({0.5f, 0.55f}, 0.12f, look.tint);
        pen.circle({0.76f, 0.4f}, 0.04f, kHole);
    });
    Sprites::define(sprite::kCabin, [](const Pen& pen, const SpriteLook& look) {
        pen.polyline({{0.12f, 0.22f}, {0.88f, 0.22f}, {0.8f, 0.56f}, {0.2f, 0.56f}}, look.tint,
                     0.07f, true);
        pen.arc({0.5f, 0.92f}, 0.26f, -62, 62, look.tint, 0.08f);
        pen.line({0.5f, 0.68f}, {0.5f, 0.9f}, look.tint, 0.07f);
    });
    Sprites::define(sprite::kOutside, [](const Pen& pen, const SpriteLook& look) {
        pen.rect({0.07f, 0.26f}, {0.93f, 0.72f}, look.tint, 0.08f);
        // Windows 0.17 wide at steps of 0.22 leave gaps of 0.05; the last ends at 0.75, before the
        // door at 0.79.
        for (float x : {0.14f, 0.36f, 0.58f})
            pen.rect({x, 0.33f}, {x + 0.17f, 0.48f}, kHole, 0.03f);
        pen.rect({0.79f, 0.33f}, {0.88f, 0.64f}, kHole, 0.02f);
        for (float x : {0.27f, 0.71f}) {
            pen.circle({x, 0.74f}, 0.1f, kOutline);
            pen.circle({x, 0.74f}, 0.05f, look.tint);
        }
    });
    Sprites::define(sprite::kSettings, [](const Pen& pen, const SpriteLook& look) {
        // Each tooth is drawn in a frame turned by another 45 degrees with its origin at the
        // centre, hence the coordinates around zero. A tooth reaches inwards to 0.28 and the disc
        // out to 0.32, so the disc covers the roots.
        for (int k = 0; k < 8; ++k)
            pen.framed(kCentre, 1, 45.0f * static_cast<float>(k))
                .rect({-0.075f, -0.45f}, {0.075f, -0.28f}, look.tint, 0.025f);
        pen.circle(kCentre, 0.32f, look.tint);
        pen.circle(kCentre, 0.13f, kHole);
    });
    Sprites::define(sprite::kShare, [](const Pen& pen, const SpriteLook& look) {
        const Vec2 a{0.72f, 0.23f}, b{0.27f, 0.5f}, c{0.72f, 0.77f};
        pen.line(b, a, look.tint, 0.07f);
        pen.line(b, c, look.tint, 0.07f);
        for (Vec2 p : {a, b, c})
            pen.circle(p, 0.12f, look.tint);
    });
    Sprites::define(sprite::kHome, [](const Pen& pen, const SpriteLook& look) {
        pen.polygon({{0.5f, 0.13f}, {0.89f, 0.5f}, {0.11f, 0.5f}}, look.tint);
        pen.rect({0.23f, 0.45f}, {0.77f, 0.86f}, look.tint, 0.04f);
        pen.rect({0.43f, 0.6f}, {0.57f, 0.86f}, kHole, 0.03f);
    });
    Sprites::define(sprite::kRestart, [](const Pen& pen, const SpriteLook& look) {
        constexpr float kFrom = 50, kTo = 320, kRadius = 0.3f;
        pen.arc(kCentre, kRadius, kFrom, kTo, look.tint, 0.11f);
        const float a = glm::radians(kTo);
        // The derivative of on_circle by the angle, so it is already a unit vector, as arrow_head
        // needs. At 320 degrees it is about (0.77, -0.64), to the right and up. The tip goes 0.12
        // beyond the end of the arc and the head is 0.18 long, so its base lies 0.06 back over the
        // stroke and hides the arc's end.
        const Vec2 along{std::cos(a), std::sin(a)};  // the turning direction at the end
        arrow_head(pen, on_circle(kCentre, kRadius, kTo) + along * 0.12f, along, 0.18f, look.tint);
    });
    Sprites::define(sprite::kNext, [](const Pen& pen, const SpriteLook& look) {
        pen.polygon({{0.24f, 0.2f}, {0.64f, 0.5f}, {0.24f, 0.8f}}, look.tint);
        pen.rect({0.67f, 0.2f}, {0.78f, 0.8f}, look.tint, 0.03f);
    });
    Sprites::define(sprite::kPlay, [](const Pen& pen, const SpriteLook& look) {
        pen.polygon({{0.3f, 0.16f}, {0.84f, 0.5f}, {0.3f, 0.84f}}, look.tint);
    });
    Sprites::define(sprite::kClose, [](const Pen& pen, const SpriteLook& look) {
        pen.line({0.27f, 0.27f}, {0.73f, 0.73f}, look.tint, 0.12f);
        pen.line({0.73f, 0.27f}, {0.27f, 0.73f}, look.tint, 0.12f);
    });
    Sprites::define(sprite::kBack, [](const Pen& pen, const SpriteLook& look) {
        pen.polyline({{0.62f, 0.2f}, {0.32f, 0.5f}, {0.62f, 0.8f}}, look.tint, 0.13f);
    });
    Sprites::define(sprite::kStar, [](const Pen& pen, const SpriteLook& look) {
        star(pen, kCentre + Vec2{0, 0.03f}, 0.47f, 0.2f, {0, 0, 0, 0.25f});
        star(pen, kCentre, 0.47f, 0.2f, look.tint);
    });
    Sprites::define(sprite::kSpinner, [](const Pen& pen, const SpriteLook& look) {
        // The faint track takes a fifth of the tint's own alpha, so it fades together with the arc
        // when the tint is faded.
        pen.ring(kCentre, 0.4f, with_alpha(look.tint, look.tint.a * 0.2f), 0.12f);
        pen.arc(kCentre, 0.4f, 0, 270, look.tint, 0.12f);
    });
    Sprites::define(sprite::kTilt, [](const Pen& pen, const SpriteLook& look) {
        // Only the phone is tilted: its boxes use the turned frame, with coordinates around its
        // centre, while the two arcs use the plain pen. The arcs lie opposite each other, 40 + 180
        // = 220.
        const Pen phone = pen.framed(kCentre, 1, 18);
        phone.rect({-0.17f, -0.3f}, {0.17f, 0.3f}, look.tint, 0.06f);
        phone.rect({-0.12f, -0.22f}, {0.12f, 0.2f}, kHole, 0.02f);
        pen.arc(kCentre, 0.42f, 220, 260, look.tint, 0.06f);
        pen.arc(kCentre, 0.42f, 40, 80, look.tint, 0.06f);
    });
}

}  // namespace

void define_ui_sprites() {
    // The initialiser of a local static runs once, so later calls find it set and define nothing
    // again. The comma expression exists to give the void call a value to store.
    static const bool defined = (define_all(), true);
    (void)defined;
}

}  // namespace vm::content
