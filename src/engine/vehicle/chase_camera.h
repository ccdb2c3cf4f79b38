#pragma once
// The vehicle's chase camera: it follows a vehicle from behind and above,
// and in third-person view, when orbiting is on, the player can swing it
// around the vehicle by dragging over the scene (not over a widget). Turning
// orbiting off brings it straight back behind the vehicle. The vehicle system
// places it each frame, after the behaviours' late update.

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

namespace vm {

class World;

class ChaseCamera : public Component {
    VM_COMPONENT(ChaseCamera)
public:
    bool use_orbit_in_third_person = true;
    float distance = 14;       // metres behind the vehicle
    float height = 5;          // metres above it
    float look_height = 1.5f;  // metres above its origin that the camera aims at
    float follow_rate = 6;     // 1/s: how fast the camera closes on its place
    float orbit_degrees_per_pixel = 0.3f;
    float min_orbit_pitch = -10;  // degrees
    float max_orbit_pitch = 50;
    // The vehicle to follow; unset: the first live VehicleController of the world.
    ObjRef target;

    float orbit_yaw() const { return orbit_yaw_; }  // degrees, clockwise seen from above
    float orbit_pitch() const { return orbit_pitch_; }

    // One frame of `seconds` real time: takes the player's orbit drag, then
    // moves towards the place behind the vehicle. Snaps there on the first
    // call, so the view never sweeps in from the scene's origin.
    void follow(World& world, double seconds);

private:
    void take_orbit_drag(World& world);
    SceneObject* find_target(World& world) const;

    float orbit_yaw_ = 0;
    float orbit_pitch_ = 0;
    bool placed_ = false;
    std::optional<int> dragging_;  // the pointer that began a drag over the scene
    bool mouse_was_down_ = false;
    // The last search for a vehicle to follow, and the world's structure and
    // activation versions it was made at.
    using FoundFor = std::pair<std::uint64_t, std::uint64_t>;
    mutable Handle<SceneObject> found_;
    mutable std::optional<FoundFor> found_for_;
};

}  // namespace vm
