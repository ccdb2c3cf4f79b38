/*
 * Drives one bus through fixed physics steps and reads its figures off the simulated motion. The
 * constructor builds the world and lets the bus settle, so every instance starts from rest on its
 * springs. measure() uses three instances, one each for acceleration and top speed, for braking
 * and for the turning circle, so that no run inherits the speed or place of another. Each loop is
 * bounded by kLongRun, so a bus that never reaches its target speed still ends the run.
 */
#include "app/proving_ground.h"

#include <algorithm>
#include <stdexcept>

#include "content/bus_physics.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"

namespace vm::app {

namespace {

constexpr float kFifty = 50 / 3.6f;   // m/s
constexpr int kLongRun = 120 * 60;    // steps: two minutes
constexpr float kCircleSpeed = 2;     // m/s: slow enough that full lock is full lock
constexpr float kStandstill = 0.05f;  // m/s

}  // namespace

// The scene builder holds `bus` by reference and sets bus_. It has to run inside this constructor,
// while the reference is good and before the first step() uses bus_.
ProvingGround::ProvingGround(const content::BusData& bus) : world_(std::make_unique<World>()) {
    add_vehicle_systems(*world_);
    world_->scenes().register_scene("ProvingGround", [&](Scene& s) {
        auto& ground = s.create("Ground");
        ground.transform().set_position({0, -0.5f, 0});
        ground.add<BoxVolume>().size = {4000, 1, 4000};
        bus_ = &s.create(bus.name);
        content::add_bus_physics(*bus_, bus);
    });
    if (!world_->load_immediately("ProvingGround"))
        throw std::runtime_error("the proving ground did not load");
    // Let the bus settle on its springs before anything is measured.
    for (int i = 0; i < 60; ++i)
        step({});
}

// Defined here because the header only declares World, and unique_ptr needs the whole type to
// delete it.
ProvingGround::~ProvingGround() = default;

void ProvingGround::step(const DriveInput& in) {
    bus_->get<VehicleController>().set_external_input(in);
    world_->step(World::kFixedStep);
}

float ProvingGround::speed() const {
    // The projection on the heading leaves sideways sliding out and turns negative when the bus
    // rolls backwards.
    return glm::dot(bus_->get<RigidBody>().velocity, bus_->transform().forward());
}

Vec3 ProvingGround::position() const {
    return bus_->transform().position();
}

Vec3 ProvingGround::point(const Vec3& local) const {
    return bus_->transform().transform_point(local);
}

DriveFigures ProvingGround::measure(const content::BusData& bus) {
    const DriveInput gas{1, 0, 0};
    DriveFigures f;

    ProvingGround run(bus);
    int steps = 0;
    // A bus that never gets to 50 km/h (13.9 m/s) leaves with steps at 7200, which reads as the
    // full two minutes.
    for (; run.speed() < kFifty && steps < kLongRun; ++steps)
        run.step(gas);
    f.seconds_to_50 = static_cast<float>(steps * World::kFixedStep);
    // The same bus keeps its foot down for another 7200 steps, so top speed is read long after the
    // sprint.
    for (int i = 0; i < kLongRun; ++i)
        run.step(gas);
    f.top_speed = run.speed();

    ProvingGround stop(bus);
    for (int i = 0; i < kLongRun && stop.speed() < kFifty; ++i)
        stop.step(gas);
    const Vec3 from = stop.position();
    for (int i = 0; i < kLongRun && stop.speed() > kStandstill; ++i)
        stop.step({0, 1, 0});
    // The straight line between the two places, not the length of the path.
    f.stop_from_50 = glm::length(stop.position() - from);

    // Full lock to the right at a crawl, once round: the widest span of the
    // outer (left) front wheel's track is the circle's diameter.
    ProvingGround circle(bus);
    const Vec3 outer{-bus.wheels.track / 2, 0, bus.wheels.front_axle};
    std::vector<Vec3> track;
    for (int i = 0; i < kLongRun; ++i) {
        const float v = circle.speed();
        // Holds the speed in a band: below 2 m/s some gas, above 2.3 some brake, between them
        // neither, so the pedals don't fight each other.
        circle.step({v < kCircleSpeed ? 0.4f : 0.0f, v > kCircleSpeed + 0.3f ? 0.3f : 0.0f, 1});
        // Leaves out the first four seconds, while the bus gets going and into its circle. Keeping
        // every sixth step leaves about 1,160 points, which keeps the comparison of all pairs
        // below affordable.
        if (i > 4 * 60 && i % 6 == 0) track.push_back(circle.point(outer));
    }
    for (std::size_t i = 0; i < track.size(); ++i)
        for (std::size_t k = i + 1; k < track.size(); ++k) {
            Vec3 d = track[i] - track[k];
            // Only the distance over the ground counts, not the bus's movement on its springs.
            d.y = 0;
            f.turning_circle = std::max(f.turning_circle, glm::length(d));
        }
    return f;
}

}  // namespace vm::app
