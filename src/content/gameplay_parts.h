#pragma once
// The pieces of the "GamePlay" scene builder, one file per concern: the
// world and its levels, the buses and cameras, the on-screen controls, the
// panels and the sounds. The builder makes the behaviours first, then each
// part authors its objects and wires the fields that read them.

#include <memory>
#include <vector>

#include "content/bus_table.h"
#include "content/level_table.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace vm {
class ANALYTICS;
class CameraChange;
class Controls;
class DashboardView;
class GameManager;
class LevelManager;
class PlayerCollision;
class VehicleController;
}  // namespace vm

namespace vm::content {

inline constexpr int kBusCount = BusTable::kBusCount;

struct Palette {
    MaterialRef ground, road, wall_day, wall_night, obstacle, finish, trigger, walker;
    MaterialRef sky_day, sky_night;
    MeshRef unit_box;  // 1 m each way; objects scale it

    static const Palette& get();
};

struct GamePlayParts {
    LevelManager* levels = nullptr;
    GameManager* game = nullptr;
    CameraChange* cameras = nullptr;
    DashboardView* dashboard = nullptr;
    Controls* controls = nullptr;
    PlayerCollision* collisions[kBusCount] = {};
    VehicleController* vehicles[kBusCount] = {};
};

// A box of `size` metres with the shared unit mesh, at a local position and heading.
SceneObject& make_unit_box(SceneObject& parent, std::string name, const Vec3& position, float yaw,
                           const Vec3& size, MaterialRef material);

// Ground, walls, sky, lights and rain (LevelManager's look fields).
void build_environment(Scene& scene, GamePlayParts& parts);
// The fifty level roots, inactive, with their start markers; each builds
// its contents when it is first shown.
void build_levels(Scene& scene, std::shared_ptr<const LevelTable> table, GamePlayParts& parts);
// The buses of the table, inactive, and every camera.
void build_buses(Scene& scene, const BusTable& table, GamePlayParts& parts);
// The animation camera's placing for each cut-scene (after the buses' cameras).
void place_cut_scene_camera(GamePlayParts& parts);
// The driving HUD, wired to the buses' controllers.
void build_hud(Scene& scene, GamePlayParts& parts);
// Prompts, fade, pause, end panels, the control chooser, loading.
void build_panels(Scene& scene, GamePlayParts& parts);
// The level's sound objects.
void build_sounds(Scene& scene, GamePlayParts& parts);

}  // namespace vm::content
