#pragma once
// The vehicle's chase camera: it follows a vehicle from behind and above,
// and in third-person view, when orbiting is on, the player can swing it
// around the vehicle by dragging over the scene (not over a widget). A
// while after the drag ends it eases back behind the vehicle; turning
// orbiting off brings it straight back. Where a wall or a house stands
// between the vehicle and the camera's place, or something that hides the
// vehicle without stopping it (SightBlockers: a tree's crown, a roof, a
// bridge's deck, a tram), the camera comes in front of it, and goes back
// out gently once the way is clear. The vehicle system places it each
// frame, after the behaviours' late update.
//
// Its distances fit a vehicle of `fit_length` by `fit_height` metres (the
// solid box on the vehicle's object): a bigger one is followed from further
// back and higher up.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/vehicle/sight_blockers.h"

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
    float return_delay = 3;       // seconds after a drag before the camera eases back
    float return_rate = 2.5f;     // 1/s: how fast it swings back behind the vehicle
    float wall_clearance = 0.5f;  // metres kept in front of what is in the way
    float min_distance = 3;       // metres: never nearer the aim point than this
    float fit_length = 12;        // metres
    float fit_height = 2.75f;
    // The vehicle to follow; unset: the first live VehicleController of the world.
    ObjRef target;

    float orbit_yaw() const { return orbit_yaw_; }  // degrees, clockwise seen from above
    float orbit_pitch() const { return orbit_pitch_; }
    // Metres from the aim point to the camera now: less than the full
    // distance while something stands in the way.
    float reach() const { return reach_.metres(); }

    // One frame of `seconds` real time: takes the player's orbit drag, then
    // moves towards the place behind the vehicle, in front of the physics'
    // solids and of `blockers`. Snaps there on the first call, so the view
    // never sweeps in from the scene's origin.
    void follow(World& world, std::span<const Handle<SightBlockers>> blockers, double seconds);

private:
    void take_orbit_drag(World& world, float seconds);
    SceneObject* find_target(World& world) const;
    // Distance, height and aim height for the vehicle's size.
    float fit(const SceneObject& vehicle) const;

    float orbit_yaw_ = 0;
    float orbit_pitch_ = 0;
    float since_drag_ = 0;  // seconds since the last drag ended
    SightReach reach_;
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
