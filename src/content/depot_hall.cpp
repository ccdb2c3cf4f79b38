// The depot's hall and its office: brick walls on a concrete plinth, piers
// between four doors with roller shutters (two down, one half up, one open
// on a bus standing inside), the lit inside seen through them, a band of
// high windows, the lit sign over the doors, lamps on the piers; the office
// block at the west end with its lit windows and entrance.
#include <string>

#include "content/city/city_materials.h"
#include "content/depot_parts.h"
#include "content/lettering.h"
#include "content/mesh_pieces.h"
#include "engine/render/mesh_shapes.h"

namespace vm::content::depot {

namespace {

constexpr float kHalfWidth = 30;  // the hall from x -30 to 30
constexpr float kBack = -50;
constexpr float kWallTop = 9;      // brick up to here, then the high windows
constexpr float kBandTop = 10.8f;  // the windows' top and the roof
constexpr float kDepth = 0.5f;     // the front wall's thickness
constexpr float kDoorHalf = 4;
constexpr float kDoorTop = 5.6f;
const float kDoors[] = {18, 6, -6, -18};  // numbered 1 to 4 from the yard's left
enum class Shutter { Down, Half, Up };
const Shutter kShutters[] = {Shutter::Down, Shutter::Half, Shutter::Up, Shutter::Down};
constexpr float kHalfOpen = 3.0f;  // a half-open shutter's foot, metres up

const Vec3 kNorth{0, 0, 1};

// A wall's face: `along` and `up` from `corner`, facing `normal`, its uvs
// in metres from `uv` (bricks and windows line up from piece to piece).
void face(MeshBuilder& b, const Vec3& corner, const Vec3& along, const Vec3& up, const Vec3& normal,
          Vec2 uv, Color tint = kWhite) {
    b.add_quad(corner, along, up, normal, uv, {glm::length(along), glm::length(up)}, tint);
}

void front_wall(LevelGeometry& out) {
    const Materials& d = Materials::get();
    MeshBuilder& brick = out.meshes.at(d.brick);
    const float z = kHallFront;
    // Full height between the doors, and over each door from its top.
    float x = -kHalfWidth;
    for (float door : {-18.0f, -6.0f, 6.0f, 18.0f, kHalfWidth + kDoorHalf}) {
        const float to = door - kDoorHalf;
        face(brick, {x, 0, z}, {to - x, 0, 0}, {0, kWallTop, 0}, kNorth, {x, 0});
        if (door < kHalfWidth)
            face(brick, {to, kDoorTop, z}, {2 * kDoorHalf, 0, 0}, {0, kWallTop - kDoorTop, 0},
                 kNorth, {to, kDoorTop});
        x = door + kDoorHalf;
    }
    // The doors' reveals and the concrete plinth between them.
    MeshBuilder& concrete = out.meshes.at(d.apron);
    for (float door : kDoors) {
        for (float side : {-1.0f, 1.0f})
            face(concrete, {door + side * kDoorHalf, 0, z}, {0, 0, -kDepth}, {0, kDoorTop, 0},
                 {-side, 0, 0}, {0, 0});
        face(concrete, {door - kDoorHalf, kDoorTop, z}, {2 * kDoorHalf, 0, 0}, {0, 0, -kDepth},
             {0, -1, 0}, {0, 0});
    }
    x = -kHalfWidth;
    for (float door : {-18.0f, -6.0f, 6.0f, 18.0f, kHalfWidth + kDoorHalf}) {
        const float to = door - kDoorHalf;
        out.meshes.box(d.apron, {{(x + to) / 2, 0, z + 0.06f}, 0}, {to - x, 0.55f, 0.12f});
        x = door + kDoorHalf;
    }
}

// The side and back walls, the band of windows round the top and its coping.
void outer_walls(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    MeshBuilder& brick = out.meshes.at(d.brick);
    const float length = kHallFront - kBack;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kHalfWidth;
        face(brick, {x, 0, kHallFront}, {0, 0, -length}, {0, kWallTop, 0}, {side, 0, 0}, {0, 0});
        face(out.meshes.at(d.clerestory), {x, kWallTop, kHallFront}, {0, 0, -length},
             {0, kBandTop - kWallTop, 0}, {side, 0, 0}, {0, 0});
        out.meshes.box(d.apron, {{x, kBandTop, (kHallFront + kBack) / 2}, 0},
                       {0.9f, 0.4f, length + 0.9f});
    }
    face(brick, {-kHalfWidth, 0, kBack}, {2 * kHalfWidth, 0, 0}, {0, kWallTop, 0}, -kNorth, {0, 0});
    face(out.meshes.at(d.clerestory), {-kHalfWidth, kWallTop, kHallFront}, {2 * kHalfWidth, 0, 0},
         {0, kBandTop - kWallTop, 0}, kNorth, {0, 0});
    out.meshes.box(d.apron, {{0, kBandTop, kHallFront - 0.25f}, 0},
                   {2 * kHalfWidth + 0.9f, 0.4f, 0.9f});
    out.meshes.flat(m.roof_flat, {{0, kBandTop + 0.2f, (kHallFront + kBack) / 2}, 0},
                    {2 * kHalfWidth, kHallFront - kBack});
    // Vents and plant on the roof, over the parapet against the sky.
    for (float x : {-20.0f, -4.0f, 14.0f})
        out.meshes.box(m.roof_metal, {{x, kBandTop + 0.2f, -36}, 0}, {5, 1.6f, 3.5f});

    // Piers between the doors, proud of the wall, capped under the windows.
    for (float x : {-29.5f, -24.0f, -12.0f, 0.0f, 12.0f, 24.0f, 29.5f}) {
        out.meshes.box(d.brick, {{x, 0, kHallFront + 0.2f}, 0}, {1.0f, kWallTop, 0.4f});
        out.meshes.box(d.apron, {{x, kWallTop - 0.25f, kHallFront + 0.25f}, 0},
                       {1.2f, 0.25f, 0.55f});
    }
}

// Lamps on the piers over the apron, their light falling on it.
void wall_lamps(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    for (float x : {-24.0f, -12.0f, 12.0f, 24.0f}) {
        const float z = kHallFront + 0.4f;
        out.meshes.box(m.dark_metal, {{x, 6.8f, z + 0.25f}, 0}, {0.55f, 0.22f, 0.5f});
        out.meshes.box(d.strip_lamp, {{x, 6.78f, z + 0.27f}, 0}, {0.42f, 0.03f, 0.36f});
        out.lamps.push_back({{x, 6.4f, z + 1.2f}, {1, 0.84f, 0.62f, 1}, 16, 1.1f});
    }
}

// What a door shows: a shutter down, half up or rolled away, in its box.
void doors(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const float z = kHallFront - 0.3f;
    for (std::size_t i = 0; i < std::size(kDoors); ++i) {
        const float x = kDoors[i];
        const float foot = kShutters[i] == Shutter::Down   ? 0
                           : kShutters[i] == Shutter::Half ? kHalfOpen
                                                           : kDoorTop - 0.35f;
        // The ribs run across: u up the shutter.
        out.meshes.at(d.shutter).add_quad({x - kDoorHalf, foot, z}, {0, kDoorTop - foot, 0},
                                          {2 * kDoorHalf, 0, 0}, kNorth, {foot, 0},
                                          {kDoorTop - foot, 2 * kDoorHalf});
        out.meshes.box(m.dark_metal, {{x, foot, z + 0.05f}, 0}, {2 * kDoorHalf, 0.14f, 0.12f});
        // The shutter's box over the door, its number on it.
        out.meshes.box(m.metal, {{x, kDoorTop, kHallFront + 0.25f}, 0},
                       {2 * kDoorHalf + 0.6f, 0.6f, 0.5f});
        add_lettering(
            out.meshes.at(m.sign_white), std::to_string(i + 1),
            placed({x + kDoorHalf - 0.5f, kDoorTop + 0.3f, kHallFront + 0.51f}, {0, 180, 0}), 0.4f,
            StaticMeshes::tinted(m.sign_white, kWhite));
        // Guards either side of the opening, where a bus's corner would strike.
        for (float side : {-1.0f, 1.0f})
            out.meshes.box(d.hazard, {{x + side * (kDoorHalf + 0.3f), 0, kHallFront + 0.25f}, 0},
                           {0.32f, 1.2f, 0.32f});
    }
}

// The inside, as far as the doors show it: floor, walls and ceiling facing
// in, rows of lamps, a bus at the open door and tyres by the half-open one.
void inside(LevelGeometry& out, std::vector<ParkedBus>& parked) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const float front = kHallFront - kDepth;
    const float length = front - kBack;
    const float w = 2 * kHalfWidth - 1;
    const float h = kBandTop - 0.3f;
    MeshBuilder& walls = out.meshes.at(d.inside);
    const float x0 = -w / 2;
    face(walls, {x0, 0, kBack + 0.5f}, {w, 0, 0}, {0, h, 0}, kNorth, {0, 0});
    face(walls, {x0, 0, front}, {0, 0, -length}, {0, h, 0}, {1, 0, 0}, {0, 0});
    face(walls, {-x0, 0, front}, {0, 0, -length}, {0, h, 0}, {-1, 0, 0}, {0, 0});
    face(walls, {x0, h, front}, {w, 0, 0}, {0, 0, -length}, {0, -1, 0}, {0, 0});
    out.meshes.add(d.apron, *make_plane_mesh({w, length}, {4, 4}),
                   Place3{{0, 0.01f, (front + kBack) / 2}, 0});
    for (float x = -24; x <= 24; x += 12)
        for (float z = front - 3; z > kBack + 2; z -= 6)
            out.meshes.box(d.strip_lamp, {{x, h - 0.12f, z}, 0}, {0.3f, 0.1f, 3.2f});
    // Painted bays on the floor, one per door.
    for (float door : kDoors)
        for (float side : {-1.0f, 1.0f})
            out.meshes.flat(m.paint_yellow, {{door + side * 2.2f, 0.02f, front - 10}, 0},
                            {0.12f, 18});
    // The bus waiting inside the open door, its front out over the apron;
    // tyres stacked by the half-open one.
    parked.push_back({0, {kDoors[2], 0, kHallFront + 2.5f}, 0});
    for (int k = 0; k < 4; ++k)
        out.meshes.add(m.tyre, *standing_cylinder(0.5f, 0.5f, 0.3f, 14),
                       Place3{{kDoors[1] + 2.6f, 0.3f * static_cast<float>(k), front - 1.2f}, 0});
    out.meshes.box(m.sign_red, {{kDoors[1] - 2.5f, 0, front - 0.6f}, 0}, {1.2f, 1.1f, 0.6f});
    out.lamps.push_back({{kDoors[2], 5, front - 4}, {1, 0.9f, 0.74f, 1}, 14, 1.2f});
}

// The sign over the middle doors: lit letters on a dark board with a lit rim.
void sign(LevelGeometry& out) {
    const Materials& d = Materials::get();
    const CityMaterials& m = CityMaterials::get();
    const float z = kHallFront + 0.45f;
    const Vec3 centre{0, 7.45f, z};
    out.meshes.box(m.sign_blue, {centre - Vec3{0, 0.95f, 0}, 0}, {11.4f, 1.9f, 0.2f});
    for (float y : {-0.97f, 0.97f})
        out.meshes.box(d.letters, {centre + Vec3{0, y - 0.04f, 0.02f}, 0}, {11.4f, 0.08f, 0.22f});
    add_lettering(out.meshes.at(d.letters), "BUS DEPOT",
                  placed(centre + Vec3{0, 0, 0.11f}, {0, 180, 0}), 1.15f);
}

// The office at the hall's west end: three storeys of lit windows on the
// yard, a lit entrance under a canopy, bollards at its corners.
void office(LevelGeometry& out) {
    const CityMaterials& m = CityMaterials::get();
    const Vec3 size{13, 10.8f, 22};
    const Vec3 base{-kHalfWidth - size.x / 2, 0, kHallFront + size.z / 2};
    const Color tint = Color::from_bytes(236, 226, 208, 255);
    out.meshes.walls(m.office, {base, 0}, size + Vec3{0, 0.6f, 0}, tint);
    out.meshes.flat(m.roof_flat, {base + Vec3{0, size.y, 0}, 0}, {size.x, size.z});
    out.meshes.box(m.roof_metal, {base + Vec3{-2, size.y, -3}, 0}, {4, 1.8f, 5});
    const float face_x = -kHalfWidth + 0.03f;
    const float door_z = base.z + 3;
    out.meshes.at(m.shopfront)
        .add_quad({face_x, 0.1f, door_z - 2.5f}, {0, 0, 5}, {0, 3.2f, 0}, {1, 0, 0}, {0, 0},
                  {5, 3.2f});
    out.meshes.box(m.metal, {{face_x + 0.9f, 3.4f, door_z}, 0}, {1.8f, 0.22f, 5.6f});
    out.lamps.push_back({{face_x + 1.5f, 3.0f, door_z}, {1, 0.9f, 0.72f, 1}, 9, 0.9f});
    for (float dz : {-3.4f, 3.4f})
        add_bollard(out, {face_x + 2.2f, 0, door_z + dz});
}

}  // namespace

void add_hall(LevelGeometry& out, std::vector<ParkedBus>& parked) {
    front_wall(out);
    outer_walls(out);
    wall_lamps(out);
    doors(out);
    inside(out, parked);
    sign(out);
    office(out);
}

}  // namespace vm::content::depot
