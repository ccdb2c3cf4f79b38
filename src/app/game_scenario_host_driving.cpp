// The scenario host's view of the driving scene: the bus in play, its
// vehicle package, its contacts, and the autopilot that plays a level
// through along the level's route.

#include <cmath>

#include "app/game_scenario_host.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/core/active_objects.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/autopilot.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/drive_route.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::app {

namespace {

// Turns the seconds asked of a drive into calls of frame(): 2.5 s is 150 calls.
constexpr double kFramesPerSecond = 60.0;

// Throws instead of returning null, so callers use the result unchecked.
VehicleController& vehicle_of(SceneObject& bus) {
    auto* v = bus.try_get<VehicleController>();
    if (!v) throw NotAvailable(bus.path() + " has no vehicle controller");
    return *v;
}

// The volume the bus touches things with: its trigger responder's body
// volume, or else the first volume on the bus or under it.
Volume* bus_volume(SceneObject& bus) {
    if (auto* responder = bus.try_get<PlayerCollision>())
        if (SceneObject* body = responder->Bus_Body_Trigger.get())
            if (auto* v = body->try_get<Volume>()) return v;
    Volume* found = nullptr;
    // Depth first, a parent before its children. Once a volume is found, the remaining calls
    // return at once, so a later sibling can't replace it; with none anywhere the result stays
    // null.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (found) return;
        if (auto* v = o.try_get<Volume>()) found = v;
        for (const auto& c : o.children())
            walk(*c);
    };
    walk(bus);
    return found;
}

bool shown(const ObjRef& panel) {
    SceneObject* o = panel.get();
    return o && o->active_in_hierarchy();
}

}  // namespace

// Null without a level manager or a player bus, so each caller here tests it before use.
SceneObject* GameScenarioHost::bus() {
    LevelManager* level = LevelManager::instance.get();
    return level ? level->player.get() : nullptr;
}

void GameScenarioHost::begin_contact(SceneObject& bus, Volume& other) {
    Volume* own = bus_volume(bus);
    auto* contacts = world().find_system<ContactTracker>();
    // With no volume to touch with, or no tracker in the world, the base class's version handles
    // the contact.
    if (!own || !contacts) {
        ScenarioHost::begin_contact(bus, other);
        return;
    }
    contacts->begin(world(), *own, other);
}

std::pair<float, float> GameScenarioHost::engine_volumes() {
    SceneObject* b = bus();
    if (!b) throw NotAvailable("engine sound (no bus in play)");
    VehicleController& v = vehicle_of(*b);
    return {v.idle_engine_volume, v.max_engine_volume};
}

int GameScenarioHost::input_scheme() {
    // Asked of the class, not of a bus, so it needs no bus in play.
    return static_cast<int>(VehicleController::input_scheme());
}

bool GameScenarioHost::chase_camera_orbit() {
    ChaseCamera* found = nullptr;
    world().for_each_object([&](SceneObject& o) {
        if (!found) found = o.try_get<ChaseCamera>();
    });
    if (!found) throw NotAvailable("chase camera (none in the scene)");
    return found->use_orbit_in_third_person;
}

float GameScenarioHost::bus_speed() {
    SceneObject* b = bus();
    if (!b) throw NotAvailable("speed (no bus in play)");
    auto* body = b->try_get<RigidBody>();
    if (!body) throw NotAvailable(b->path() + " has no rigid body");
    // The length of the whole velocity, vertical part included, so it isn't negative in reverse,
    // unlike the speed the autopilot gets below.
    return glm::length(body->velocity);
}

DriveOutcome GameScenarioHost::drive(double seconds) {
    return drive_beside(seconds, 0);
}

DriveOutcome GameScenarioHost::drive_beside(double seconds, float metres_aside) {
    SceneObject* b = bus();
    if (!b) throw NotAvailable("drive (no bus in play)");
    DriveRoute* route = nullptr;
    for_each_active_object(world(), [&](SceneObject& o) {
        if (!route) route = o.try_get<DriveRoute>();
    });
    // Two points are the least that give a direction; the sideways shift below reads a neighbour
    // of each point.
    if (!route || route->points.size() < 2) throw NotAvailable("drive (the level has no route)");

    // Handles, not pointers, are kept across frames: frame() may remove the bus, so the loop looks
    // it up anew each time.
    Handle<SceneObject> bus_handle = b->handle();
    Handle<VehicleController> vehicle = vehicle_of(*b).handle_as<VehicleController>();
    const Handle<DriveRoute> route_handle = route->handle_as<DriveRoute>();
    const bool same = drive_ && drive_->bus.same_as(bus_handle) &&
                      drive_->route.same_as(route_handle) && drive_->metres_aside == metres_aside;
    if (!same) {
        // Each way point moved square to the road's direction there.
        std::vector<Vec3> points = route->points;
        if (metres_aside != 0) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                // Directions come from the unmoved route, not the copy: at the last point, the
                // copy's previous point has already been shifted.
                Vec3 along = i + 1 < route->points.size() ? route->points[i + 1] - route->points[i]
                                                          : route->points[i] - route->points[i - 1];
                // Flattened, so that the shift stays level and keeps its full length on a slope.
                along.y = 0;
                // Points that coincide on the ground give no direction to normalize; such a point
                // stays where it is.
                if (glm::length(along) < 1e-6f) continue;
                along = glm::normalize(along);
                // For a road along (0, 0, 1) and 2 metres aside, the point moves by (-2, 0, 0).
                points[i] += Vec3{-along.z, 0, along.x} * metres_aside;
            }
        }
        drive_.emplace(Drive{bus_handle, route_handle, metres_aside,
                             Autopilot(points, Autopilot::settings_for(vehicle->tuning))});
    }
    Autopilot& pilot = drive_->pilot;
    // Negative time counts as zero, which runs no frames and returns TimedOut.
    const long long frames = std::llround(std::max(0.0, seconds) * kFramesPerSecond);
    DriveOutcome outcome = DriveOutcome::TimedOut;
    for (long long i = 0; i < frames; ++i) {
        if (GameManager* game = GameManager::instance.get()) {
            if (shown(game->levelCompleteMenu)) outcome = DriveOutcome::Completed;
            // Tested second, so Failed wins if both panels show. A panel already up ends the drive
            // before another frame runs.
            if (shown(game->levelFailMenu)) outcome = DriveOutcome::Failed;
        }
        SceneObject* now = bus_handle.get();
        VehicleController* v = vehicle.get();
        if (outcome != DriveOutcome::TimedOut || !now || !v) break;
        auto* body = now->try_get<RigidBody>();
        float speed = 0;
        // Signed speed along the bus's nose: negative when it rolls backwards.
        if (body) speed = glm::dot(body->velocity, now->transform().forward());
        // Set before frame(), so that the coming frame runs on it.
        v->set_external_input(pilot.steer(now->transform(), speed));
        frame();
    }
    // Clears the autopilot's last input however the loop ended, provided the vehicle still exists.
    if (VehicleController* v = vehicle.get()) v->set_external_input(std::nullopt);
    return outcome;
}

}  // namespace vm::app
