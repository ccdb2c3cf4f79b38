#pragma once
// A bus's model, built from its entry: the same for the garage and the
// driving scene, so the bus picked is the bus driven. Children of the root,
// in order:
//   0 "Interior"    seats, floor and driver; hidden as authored (a view from
//                   above the opened roof would show it)
//   1 "Shell"       the outside: body in its livery, windows, doors, bumpers,
//                   mirrors, the lit destination sign
//   2 "Roof"        roof and upper body: the part a view into the bus would hide
//   3 "Wheels"      a steer pivot per front wheel, every wheel turning on its axle
//   4 "Lights (l)"  child 0 the headlamps, child 1 the tail lamps, both hidden
//                   as authored (the night look shows them)
//   5 "Cabin"       the cabin view's dashboard, steering wheel, speedometer and
//                   door lamp, with the driver's-eye camera; hidden as authored
// The root stands on the ground under the body's middle, facing +z.

#include <string>
#include <vector>

#include "content/bus_table.h"
#include "engine/core/scene_object.h"

namespace vm::content {

struct BusModel {
    SceneObject* root = nullptr;
    SceneObject* interior = nullptr;
    SceneObject* roof = nullptr;
    SceneObject* cabin = nullptr;
    SceneObject* cabin_camera = nullptr;
    // Every object of the outside that carries a mesh renderer.
    std::vector<SceneObject*> outside;
    std::vector<SceneObject*> steer_pivots;
    std::vector<SceneObject*> wheels;
    SceneObject* steering_column = nullptr;
    SceneObject* speed_needle = nullptr;
    SceneObject* door_lamp = nullptr;
    // The object whose renderer shows the body's paint.
    SceneObject* paint = nullptr;
};

BusModel build_bus_model(SceneObject& parent, const BusData& bus);

// The size of the soft shadow on the ground under the bus (BlobShadow::size):
// a little wider and longer than the body.
Vec2 bus_shadow(const BusData& bus);

}  // namespace vm::content
