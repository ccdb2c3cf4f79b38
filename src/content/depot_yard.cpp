// The depot's yard: asphalt round the turntable's pit, the concrete apron
// before the hall, the paint (the pit's edge, a line round the turntable,
// arrows out of the doors, the walkway, the bays and their numbers),
// floodlight masts, the fuel island under its canopy, the bus wash, the
// buses in their bays, the fence with its gate, trees, and the street
// beyond with its lamps.
#include <cmath>
#include <string>

#include "content/city/block_builder.h"
#include "content/city/city_materials.h"
#include "content/city/models.h"
#include "content/city/street_builder.h"
#include "content/depot_parts.h"
#include "content/lettering.h"
#include "content/mesh_pieces.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content::depot {

namespace {

constexpr float kPaint = 0.03f;  // metres over the asphalt: paint, rings, numbers
constexpr float kBayFront = 22;  // x of the bays' front line
constexpr float kBayPitch = 4.5f;
constexpr float kBayLength = 16;
constexpr float kFence = 45;      // z of the north fence
constexpr float kYardEdge = 62;   // x of the east and west fences
constexpr float kGateHalf = 5;    // metres either side of x 0
constexpr float kStreet = 53.5f;  // z of the street's middle, beyond the fence
constexpr float kMastRing = 22;   // metres out: the floodlight masts

// A flat arrow of paint from `tail` along `dir` (flat, unit), `length` long.
void arrow(LevelGeometry& out, const Vec3& tail, const Vec3& dir, float length) {
    const CityMaterials& m = CityMaterials::get();
    MeshBuilder& b = out.meshes.at(m.paint);
    const Color c = StaticMeshes::tinted(m.paint, kWhite);
    const Vec3 side{dir.z, 0, -dir.x};
    const Vec3 up{0, 1, 0};
    const float head = 1.3f, shaft = length - head;
    b.add_quad(tail - side * 0.17f, side * 0.34f, dir * shaft, up, {0, 0}, {0.34f, shaft}, c);
    const Vec3 base = tail + dir * shaft;
    const auto l = b.vertex(base - side * 0.6f, up, {0, 0}, c);
    const auto r = b.vertex(base + side * 0.6f, up, {1, 0}, c);
    const auto tip = b.vertex(tail + dir * length, up, {0.5f, 1}, c);
    // The front faces up whichever way the arrow points.
    if (glm::dot(glm::cross(side, dir), up) > 0)
        b.triangle(l, tip, r);
    else
        b.triangle(l, r, tip);
}

void ground(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    // Cut finely enough for the masts' light to make pools on it.
    out.meshes.add(d.asphalt, *make_plane_mesh({240, 240}, {6, 6}), Place3{});
    out.meshes.add(d.apron, *make_plane_mesh({60, 9}, {3, 3}),
                   Place3{{0, 0.01f, kHallFront + 4.5f}, 0});
    // The turntable's pit in a steel ring, and a line round it that the
    // yard's traffic keeps outside.
    out.meshes.disc(m.dark_metal, {0, 0, 0}, 8.9f, 8.3f, 0.012f, 64);
    out.meshes.disc(m.paint, {0, 0, 0}, 12.15f, 11.95f, kPaint, 72);
    // The way round it, clockwise: a dashed line and arrows along it.
    constexpr int kDashes = 36;
    for (int i = 0; i < kDashes; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kDashes;
        const Vec3 p[2] = {heading_of(a) * 15.5f, heading_of(a + 5) * 15.5f};
        out.meshes.ribbon(m.paint_yellow, p, 0.16f, 0, kPaint, 0);
    }
    for (float a = 22.5f; a < 360; a += 90)
        arrow(out, heading_of(a) * 13.8f + Vec3{0, kPaint, 0}, right_of(a), 3.2f);
    // The walkway along the apron's edge, and an arrow out of every door.
    for (float z : {kHallFront + 8.6f, kHallFront + 9.2f})
        out.meshes.flat(m.paint_yellow, {{0, kPaint, z}, 0}, {60, 0.14f});
    for (float x : {18.0f, 6.0f, -6.0f, -18.0f})
        arrow(out, {x, kPaint, kHallFront + 4.8f}, {0, 0, 1}, 3.4f);
}

// What a yard in use shows: patches of newer asphalt, drains, SLOW on the
// way round the turntable, a box kept clear before the gate.
void wear_and_words(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const struct {
        Vec3 at;
        Vec2 size;
    } patches[] = {{{-24, 0, 3}, {4, 3}}, {{9, 0, -14}, {3, 2.5f}}, {{-10, 0, 30}, {2.5f, 2}},
                   {{30, 0, 16}, {5, 3}}, {{-38, 0, 28}, {3, 4}},   {{44, 0, -16}, {4, 2.5f}}};
    for (const auto& p : patches)
        out.meshes.flat(d.asphalt, {p.at + Vec3{0, 0.006f, 0}, 0}, p.size,
                        Color::from_bytes(205, 205, 210, 255));
    for (const Vec3& at :
         {Vec3{0, 0, 20}, Vec3{-21, 0, -14}, Vec3{21, 0, -15}, Vec3{-31, 0, 9}, Vec3{41, 0, 13}})
        out.meshes.box(m.dark_metal, {at, 0}, {0.7f, 0.03f, 0.5f});
    // Read by a driver going round, tall and narrow as roads have them.
    const Color white = StaticMeshes::tinted(m.paint, kWhite);
    for (float a = 67.5f; a < 360; a += 90)
        add_lettering(
            out.meshes.at(m.paint), "SLOW",
            placed(heading_of(a) * 13.8f + Vec3{0, kPaint, 0}, {90, a + 90, 0}, {0.55f, 1, 1}),
            1.5f, white);
    const float near = kFence - 7.5f, far = kFence - 0.6f;
    const Color yellow = StaticMeshes::tinted(m.paint_yellow, kWhite);
    for (float x : {-kGateHalf, kGateHalf})
        out.meshes.flat(m.paint_yellow, {{x, kPaint, (near + far) / 2}, 0}, {0.15f, far - near});
    for (float z : {near, far})
        out.meshes.flat(m.paint_yellow, {{0, kPaint, z}, 0}, {2 * kGateHalf, 0.15f});
    add_lettering(out.meshes.at(m.paint_yellow), "KEEP CLEAR",
                  placed({0, kPaint, (near + far) / 2}, {90, 0, 0}, {0.8f, 1.4f, 1}), 0.9f, yellow);
}

// Four masts on a ring, each with two lamps turned to the turntable.
void masts(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    for (float a = 45; a < 360; a += 90) {
        const Vec3 at = heading_of(a) * kMastRing;
        const float yaw = a + 180;
        out.meshes.box(d.hazard, {at, yaw}, {0.9f, 0.6f, 0.9f});
        out.meshes.add(m.metal, *standing_cylinder(0.2f, 0.12f, 10, 8), Place3{at, 0});
        out.meshes.box(m.metal, {at + Vec3{0, 9.75f, 0}, yaw}, {2.6f, 0.14f, 0.14f});
        for (float s : {-0.9f, 0.9f}) {
            const Vec3 head = at + right_of(yaw) * s + heading_of(yaw) * 0.2f;
            out.meshes.box(m.dark_metal, {head + Vec3{0, 9.8f, 0}, yaw}, {0.7f, 0.25f, 0.5f});
            out.meshes.box(d.strip_lamp, {head + Vec3{0, 9.78f, 0}, yaw}, {0.6f, 0.03f, 0.4f});
        }
        out.lamps.push_back(
            {at + heading_of(yaw) * 1.0f + Vec3{0, 9.4f, 0}, {1, 0.88f, 0.7f, 1}, 34, 0.9f});
    }
}

// The fuel island to the north-west: pumps under a canopy with its lit
// name and lamps, bollards at the island's ends.
void fuel_island(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const Vec3 c{-14, 0, 25};
    out.meshes.box(d.apron, {c, 0}, {11, 0.2f, 1.8f});
    for (float s : {-4.0f, 4.0f})
        out.meshes.box(m.metal, {c + Vec3{s, 0.2f, 0}, 0}, {0.35f, 5.0f, 0.35f});
    out.meshes.box(d.fascia, {c + Vec3{0, 5.2f, 0}, 0}, {14.4f, 0.9f, 8.4f});
    MeshBuilder& lamps = out.meshes.at(d.strip_lamp);
    for (float z : {-2.6f, 0.0f, 2.6f})
        lamps.add_quad(c + Vec3{-6.5f, 5.18f, z - 0.2f}, {13, 0, 0}, {0, 0, 0.4f}, {0, -1, 0},
                       {0, 0}, {13, 0.4f});
    for (float side : {-1.0f, 1.0f})
        add_lettering(out.meshes.at(d.letters), "DIESEL",
                      placed(c + Vec3{0, 5.65f, side * 4.21f}, {0, side < 0 ? 0.0f : 180.0f, 0}),
                      0.55f);
    for (float s : {-2.2f, 2.2f}) {
        const Vec3 p = c + Vec3{s, 0.2f, 0};
        out.meshes.box(m.sign_white, {p, 0}, {0.9f, 1.7f, 0.55f});
        out.meshes.box(d.fascia, {p + Vec3{0, 1.7f, 0}, 0}, {1.0f, 0.25f, 0.62f});
        out.meshes.box(d.strip_lamp, {p + Vec3{0, 1.25f, 0}, 0}, {0.6f, 0.3f, 0.58f});
        out.meshes.box(m.dark_metal, {p + Vec3{0.5f, 0.5f, 0}, 0}, {0.1f, 0.9f, 0.1f});
    }
    for (float s : {-6.2f, 6.2f})
        add_bollard(out, c + Vec3{s, 0, 0});
    for (float s : {-3.0f, 3.0f})
        out.lamps.push_back({c + Vec3{s, 4.8f, 0}, {1, 0.95f, 0.85f, 1}, 12, 1.0f});
}

// The bus wash to the north-east, buses driving through it northwards:
// a blue frame, its brushes and its sign, the ground wet under it.
void bus_wash(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const Vec3 c{20, 0, 29};
    out.meshes.flat(d.apron, {c + Vec3{0, 0.012f, 0}, 0}, {6.4f, 10});
    // Wet under the brushes: the roofs' glossy paint, darkened.
    out.meshes.flat(m.roof_metal, {c + Vec3{0.6f, 0.016f, -1.2f}, 0}, {3.2f, 5.5f},
                    Color::from_bytes(70, 74, 80, 255));
    for (float sx : {-2.8f, 2.8f}) {
        for (float sz : {-2.2f, 2.2f})
            out.meshes.box(m.sign_blue, {c + Vec3{sx, 0, sz}, 0}, {0.35f, 4.8f, 0.35f});
        out.meshes.box(m.sign_blue, {c + Vec3{sx, 4.8f, 0}, 0}, {0.35f, 0.4f, 4.75f});
    }
    for (float sz : {-2.2f, 2.2f})
        out.meshes.box(m.sign_blue, {c + Vec3{0, 4.8f, sz}, 0}, {5.95f, 0.4f, 0.35f});
    for (float sx : {-1.8f, 1.8f})
        out.meshes.add(d.brush, *standing_cylinder(0.5f, 0.5f, 3.8f, 12),
                       Place3{c + Vec3{sx, 0.3f, 0.6f}, 0});
    out.meshes.add(d.brush, *make_cylinder_mesh(0.45f, 0.45f, 3.2f, 12),
                   placed(c + Vec3{0, 4.1f, -0.6f}, {0, 0, 90}));
    const Vec3 board = c + Vec3{0, 5.3f, -2.5f};
    out.meshes.box(m.sign_white, {board - Vec3{0, 0.4f, 0}, 0}, {4.6f, 0.8f, 0.12f});
    add_lettering(out.meshes.at(m.sign_blue), "BUS WASH", placed(board - Vec3{0, 0, 0.07f}), 0.45f,
                  StaticMeshes::tinted(m.sign_blue, kWhite));
}

// Bays along the yard's east side, numbered, three buses in them noses
// out; a kerbed bed with trees at their far end.
void bays(LevelGeometry& out, std::vector<ParkedBus>& parked) {
    const CityMaterials& m = CityMaterials::get();
    const float far = kBayFront + kBayLength;
    for (int i = 0; i <= 4; ++i) {
        const float z = (static_cast<float>(i) - 2) * kBayPitch;
        out.meshes.flat(m.paint, {{kBayFront + kBayLength / 2, kPaint, z}, 0}, {kBayLength, 0.15f});
    }
    out.meshes.flat(m.paint, {{far, kPaint, 0}, 0}, {0.15f, 4 * kBayPitch});
    const std::size_t buses[] = {1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const float z = (static_cast<float>(i) - 1.5f) * kBayPitch;
        add_lettering(out.meshes.at(m.paint), std::to_string(i + 1),
                      placed({kBayFront + 0.9f, kPaint, z}, {90, 90, 0}), 1.0f,
                      StaticMeshes::tinted(m.paint, kWhite));
        if (i < 3) parked.push_back({buses[i], {kBayFront + 2.2f, 0, z}, -90});
    }
    out.meshes.box(m.kerb, {{far + 2, 0, 0}, 0}, {3, 0.16f, 4 * kBayPitch + 2});
    out.meshes.flat(m.grass, {{far + 2, 0.165f, 0}, 0}, {2.7f, 4 * kBayPitch + 1.7f});
    for (float z : {-6.0f, 5.0f})
        add_tree(out, {far + 2, 0.16f, z}, 7.5f, static_cast<std::uint32_t>(z + 40));
}

// A steel palisade round the yard, a gateway in the north side with a
// barrier across it, a verge of grass and trees inside.
void fence(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    auto run = [&](const Vec3& from, const Vec3& to) {
        const Vec3 span = to - from;
        const float length = glm::length(span);
        const float yaw = yaw_of(span);
        const Vec3 mid = (from + to) * 0.5f;
        for (float y : {0.25f, 1.9f})
            out.meshes.box(m.dark_metal, {mid + Vec3{0, y, 0}, yaw + 90}, {length, 0.08f, 0.05f});
        out.meshes.at(d.palisade)
            .add_quad(from + Vec3{0, 0.05f, 0}, {0, 2.2f, 0}, span, right_of(yaw), {0, 0},
                      {2.2f, length});
        for (float s = 0; s <= length; s += 3)
            out.meshes.box(m.dark_metal, {from + span * (s / length), yaw}, {0.1f, 2.3f, 0.1f});
    };
    run({-kYardEdge, 0, kFence}, {-kGateHalf, 0, kFence});
    run({kGateHalf, 0, kFence}, {kYardEdge, 0, kFence});
    run({-kYardEdge, 0, kHallFront}, {-kYardEdge, 0, kFence});
    run({kYardEdge, 0, kHallFront}, {kYardEdge, 0, kFence});
    run({30, 0, kHallFront}, {kYardEdge, 0, kHallFront});
    run({-kYardEdge, 0, kHallFront}, {-43, 0, kHallFront});
    // The gateway: posts, and a striped arm across it.
    for (float s : {-1.0f, 1.0f})
        out.meshes.box(d.hazard, {{s * (kGateHalf + 0.2f), 0, kFence}, 0}, {0.4f, 2.6f, 0.4f});
    out.meshes.box(d.hazard, {{0.3f, 1.0f, kFence - 0.3f}, 0}, {2 * kGateHalf - 0.6f, 0.12f, 0.1f});
    out.meshes.box(m.dark_metal, {{-kGateHalf + 0.6f, 0, kFence - 0.3f}, 0}, {0.5f, 1.05f, 0.5f});
    // Grass along the inside of the north fence, trees on it.
    for (float s : {-1.0f, 1.0f}) {
        const float from = kGateHalf + 1, to = kYardEdge - 1;
        out.meshes.flat(m.grass, {{s * (from + to) / 2, 0.012f, kFence - 2}, 0}, {to - from, 3.6f});
        for (float x = from + 4; x < to - 2; x += 9)
            add_tree(out, {s * x, 0, kFence - 2}, 6.5f + std::fmod(x, 3.0f),
                     static_cast<std::uint32_t>(x * 7 + s * 3 + 11));
    }
}

// The street past the gate, its lamps on the near pavement.
void street(LevelGeometry& out) {
    RoadData road;
    road.points = {{-150, 0, kStreet}, {150, 0, kStreet}};
    road.width = 8;
    road.lanes = 2;
    road.pavement = 3.5f;
    build_lone_street(road, out);
    for (float x = -84; x <= 84; x += 28) {
        PropData lamp;
        lamp.kind = PropKind::StreetLight;
        lamp.pose = {{x, 0, kStreet - 4 - 0.6f}, 0};
        add_prop(lamp, out);
    }
}

}  // namespace

void add_bollard(LevelGeometry& out, const Vec3& at) {
    const Materials& d = Materials::get();
    out.meshes.add(d.hazard, *standing_cylinder(0.13f, 0.13f, 1.0f, 10), Place3{at, 0});
}

void add_yard(LevelGeometry& out, std::vector<ParkedBus>& parked) {
    ground(out);
    wear_and_words(out);
    masts(out);
    fuel_island(out);
    bus_wash(out);
    bays(out, parked);
    fence(out);
    street(out);
}

}  // namespace vm::content::depot
