/*
 * Times the physics world's fixed step while a bus circles among fixed boxes, once with 40 boxes
 * and once with 2000. Each run builds its own world, whose scene callback lays out the ground, the
 * bus and the boxes. Every step then sets the drive input, has the controller read it and steps
 * the physics world directly, with only that last call between the clock readings. A short run
 * comes first and its result is dropped, so the printed mean covers a bus already under way.
 */
#include "engine/physics/physics_bench.h"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_system.h"

namespace vm {

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr double kStep = World::kFixedStep;
constexpr int kTimedSteps = 3000;

// The course: a ground 4 km square, the bus at the origin heading +z, and
// fixed boxes on a 6 m grid outside the circle it drives (radius about 19 m
// around (19, 0, 0) at 6 m/s and half lock).
class Course {
public:
    explicit Course(int props) : world_(std::make_unique<World>()) {
        add_vehicle_systems(*world_);
        // props is captured by reference, so the callback must run before the constructor returns
        // and not after it.
        world_->scenes().register_scene("PhysicsBench", [&](Scene& s) { build(s, props); });
        if (!world_->load_immediately("PhysicsBench"))
            throw EngineError("the physics bench's course did not load");
        physics_ = world_->find_system<PhysicsWorld>();
        if (!physics_) throw EngineError("the physics bench's world has no physics");
    }

    float speed() const { return glm::dot(body_->velocity, bus_->transform().forward()); }
    // The mean cost of the physics world's fixed step alone, microseconds.
    double step_us(int steps) {
        BenchClock::duration spent{};
        for (int i = 0; i < steps; ++i) {
            // Holds the speed near 6 m/s with a two-state throttle: at 5.9 it drives with 0.5, at
            // 6.1 it coasts with 0. The constant 0.5 at the end keeps the bus turning.
            vehicle_->set_external_input(DriveInput{speed() < 6 ? 0.5f : 0.0f, 0, 0.5f});
            vehicle_->read_input(world_->input());
            const auto t = BenchClock::now();
            physics_->fixed_step(*world_, kStep);
            spent += BenchClock::now() - t;
        }
        // The sum stays in the clock's own ticks until here; steps is the divisor and must be
        // above zero.
        return std::chrono::duration<double, std::micro>(spent).count() / steps;
    }

private:
    void build(Scene& s, int props) {
        auto& ground = s.create("Ground");
        // The box is 1 m thick and centred half a metre down, which puts its top face at y = 0.
        ground.transform().set_position({0, -0.5f, 0});
        ground.add<BoxVolume>().size = {4000, 1, 4000};

        bus_ = &s.create("Bus");
        body_ = &bus_->add<RigidBody>();
        body_->mass = 12000;
        body_->set_freeze_rotation(true);
        vehicle_ = &bus_->add<VehicleController>();
        auto& hull = bus_->add<BoxVolume>();
        hull.center = {0, 1.75f, 0};
        // 2.7 m high around 1.75, so the hull spans 0.4 to 3.1 m above the bus's origin.
        hull.size = {2.55f, 2.7f, 12};
        // The child has no body of its own, so this trigger belongs to the bus's body and travels
        // with it.
        auto& shell = bus_->create_child("Shell").add<BoxVolume>();
        shell.center = hull.center;
        shell.size = hull.size;
        shell.is_trigger = true;

        const Vec3 centre{19, 0, 0};
        constexpr float kClear = 35;  // metres around the circle's centre
        constexpr float kSpacing = 6;
        // Walks square rings outwards and counts only boxes really placed, so a skipped cell does
        // not use up a prop.
        for (int placed = 0, ring = 1; placed < props; ++ring) {
            for (int i = -ring; i <= ring && placed < props; ++i) {
                for (int j = -ring; j <= ring && placed < props; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                    const Vec3 at = centre + Vec3{i * kSpacing, 0.6f, j * kSpacing};
                    // The first box lands in ring 5: ring 4's corner, offset (24, 24), is 33.9 m
                    // out and skipped, while ring 5's, offset (30, 30), is 42.4 m out and kept.
                    if (glm::length(Vec3{at.x - centre.x, 0, at.z - centre.z}) < kClear) continue;
                    auto& prop = s.create("Prop" + std::to_string(placed));
                    prop.transform().set_position(at);
                    auto& box = prop.add<BoxVolume>();
                    box.size = {1.5f, 1.2f, 3};
                    // Numbers 0, 5, 10 and so on: 8 triggers of 40, 400 of 2000.
                    box.is_trigger = placed % 5 == 0;
                    ++placed;
                }
            }
        }
    }

    std::unique_ptr<World> world_;
    PhysicsWorld* physics_ = nullptr;
    SceneObject* bus_ = nullptr;
    RigidBody* body_ = nullptr;
    VehicleController* vehicle_ = nullptr;
};

void print(std::ostream& out, const std::string& name, double value, const char* unit) {
    out << name << ": " << std::fixed << std::setprecision(3) << value << " " << unit << "\n"
        << std::defaultfloat;
}

}  // namespace

void run_physics_bench(std::ostream& out) {
    for (int props : {40, 2000}) {
        Course course(props);
        course.step_us(120);  // past the start, every pair found once
        print(out, "physics_step_" + std::to_string(props) + "_props_us",
              course.step_us(kTimedSteps), "us");
    }
}

}  // namespace vm
