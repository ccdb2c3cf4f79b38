#pragma once
// The parts of a bus's model, one concern a file: the body's bands and
// arches (bus_body.cpp), the sides' windows, doors and livery
// (bus_sides.cpp), the front and the back (bus_ends.cpp), and the inside:
// the saloon that a view from above shows and the cabin of the dashboard
// view (bus_model_inside.cpp).
//
// Parts that lie on another stand a little proud of it, each kind at its
// own distance, so that no two faces of different colours share a plane
// (they would flicker as the depth test picks one or the other):
//   body 0, panel gaps 4 mm, livery lines 8 mm, arch lips 12 mm,
//   the band under the windows and the door frames 20 mm, door glass 40 mm.

#include <vector>

#include "content/bus_materials.h"
#include "content/bus_model.h"
#include "content/bus_shape.h"
#include "content/mesh_pieces.h"

namespace vm::content {

inline constexpr float kSkin = 0.02f;  // how far trim stands proud of the body
inline constexpr float kGapOff = 0.004f;
inline constexpr float kLineOff = 0.008f;
inline constexpr float kLipOff = 0.012f;

// A door on the kerb side: the middle of its opening along z, and its width.
struct DoorPlace {
    float z, width;
};
// The first beside the driver, ahead of the front wheels (narrower where
// the front overhang is short); a second between the axles; a third behind
// the rear ones.
std::vector<DoorPlace> door_places(const BusShape& s, int doors);

// A lamp's glass on the front (+z) or the back (-z): its middle and its
// size across (x) and up (y). The lamps' glows at night cover the same.
struct LampPlace {
    Vec3 centre;
    Vec2 size;
};
// side: -1 the left, +1 the right.
LampPlace head_lamp(const BusShape& s, float side);
LampPlace tail_lamp(const BusShape& s, float side);

// The painted lower body with its arches, the window bands, the paint
// between the decks and round the back, the arch lips, the bumpers and the
// underside.
void build_body(MeshPieces& p, const BusShape& s, const BusMaterials& m);
// The window pillars, the doors, the band under the windows, a coach's
// luggage bays and the livery's lines.
void build_sides(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                 const std::vector<DoorPlace>& doors);
// Wind screen, lamps, grille, plates, mirrors and signs, front and back.
void build_ends(MeshPieces& p, const BusShape& s, const BusMaterials& m,
                const std::vector<DoorPlace>& doors);

// Floor, seats, poles and the driver.
void build_interior(SceneObject& interior, const BusShape& s, const BusMaterials& m);
// Dashboard, steering wheel, speedometer, door lamp and the driver's-eye
// camera; wires the moving ones into `model`.
void build_cabin(SceneObject& cabin, const BusShape& s, const BusMaterials& m, BusModel& model);

}  // namespace vm::content
