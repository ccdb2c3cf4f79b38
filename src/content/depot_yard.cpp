// The depot's yard: asphalt round the turntable's pit, the concrete apron
// before the hall, the paint (the pit's edge, a line round the turntable,
// arrows out of the doors, the walkway, the bays and their numbers),
// floodlight masts and the buses in their bays.
#include <string>

#include "content/city/block_builder.h"
#include "content/city/city_materials.h"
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
constexpr float kMastRing = 22;  // metres out: the floodlight masts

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
    // The turntable's pit: a concrete ring, its edge painted, and a line
    // round it that the yard's traffic keeps outside.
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

}  // namespace

void add_bollard(LevelGeometry& out, const Vec3& at) {
    const Materials& d = Materials::get();
    out.meshes.add(d.hazard, *standing_cylinder(0.13f, 0.13f, 1.0f, 10), Place3{at, 0});
}

void add_yard(LevelGeometry& out, std::vector<ParkedBus>& parked) {
    ground(out);
    masts(out);
    bays(out, parked);
}

}  // namespace vm::content::depot
