#pragma once
// Models of the town's things, built from simple shapes: street furniture
// (merged into a level's still geometry), obstacles, people and vehicles
// (on their own objects, sharing meshes so that the renderer can draw them
// instanced).

#include <string>
#include <vector>

#include "content/city/level_data.h"
#include "content/city/level_geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vm {
class SceneObject;
}

namespace vm::content {

struct ModelPart {
    std::string name;
    MeshRef mesh;
    MaterialRef material;
    Vec3 position{0, 0, 0};  // in the model's frame
    float yaw = 0;
    Color tint{1, 1, 1, 1};
};

using Model = std::vector<ModelPart>;

// One child object per part, with a mesh renderer.
void attach(SceneObject& parent, const Model& model, bool is_static);

// A street prop into the still geometry, with its solid and its lamp.
void add_prop(const PropData& prop, LevelGeometry& out);
// The shelter and sign of the bus stop.
void add_bus_stop(const BusStopData& stop, LevelGeometry& out);

// An obstacle's model filling its box (x across, z along, standing on y 0).
Model obstacle_model(ObstacleKind kind, const Vec3& size, std::uint32_t seed);

// A walker standing on its origin, facing +z: legs "LegL" and "LegR" hinge
// at the hips (0.9 m up), so that a walking gait can swing them.
Model person(std::uint32_t seed);
inline constexpr float kHipHeight = 0.9f;

Model tram();
Model train_car(bool engine);
Model boat();
Model lift_cage();
// A barrier's arm, hinged at its post (the model's origin), reaching
// `length` metres along -x; and its post.
Model barrier_arm(float length);
Model barrier_post();
// One wing of a gate, hinged at the origin, `length` along -x.
Model gate_wing(float length);

}  // namespace vm::content
