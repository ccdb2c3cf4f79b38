/*
 * Moves vehicles by simple arithmetic on a flat plane, then looks for overlapping volumes and
 * reports them. Within a step all vehicles move first, so every overlap is judged from final
 * positions and no contact handler runs halfway through the movement. Speed is not stored here: it
 * is read back from the body's velocity each step, so a velocity set by other code carries over.
 * The volume and overlap lists are rebuilt each step and kept only to reuse their memory.
 */
#include "engine/physics/kinematic_drive_stand_in.h"

#include <algorithm>
#include <cmath>

#include "engine/core/active_objects.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm {

KinematicDriveStandIn::KinematicDriveStandIn(std::shared_ptr<ContactTracker> contacts)
    : KinematicDriveStandIn(std::move(contacts), Tuning{}) {}

KinematicDriveStandIn::KinematicDriveStandIn(std::shared_ptr<ContactTracker> contacts,
                                             Tuning tuning)
    : contacts_(std::move(contacts)), tuning_(tuning) {}

void KinematicDriveStandIn::drive(VehicleController& controller, RigidBody& body,
                                  float seconds) const {
    Transform& t = body.object().transform();
    Vec3 heading = t.forward();
    heading.y = 0;
    if (glm::length(heading) < 1e-6f) return;  // pointing straight up or down: no ground contact
    heading = glm::normalize(heading);

    const DriveInput& in = controller.input();
    float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    float brake = std::clamp(in.brake, 0.0f, 1.0f);
    // Only the speed along the heading survives: sideways and vertical velocity are dropped when
    // the body's velocity is written below.
    float v = glm::dot(body.velocity, heading);
    float dv = throttle * tuning_.acceleration * seconds;
    // Rolling backward also counts as below standstill, so the brake then adds reverse speed: at
    // -2 m/s, full brake for 0.02 s gives -2.04.
    if (brake > 0) {
        if (v > tuning_.standstill)
            dv -= brake * tuning_.brake_deceleration * seconds;
        else
            dv -= brake * tuning_.reverse_acceleration * seconds;
    }
    if (throttle == 0 && brake == 0) {
        // Coasting slows towards a stop and never turns round.
        float slow = tuning_.coast_deceleration * seconds;
        // With the default 0.8 m/s^2 and 0.02 s, `slow` is 0.016: a speed of 0.01 goes to exactly
        // 0, and -5 becomes -4.984.
        dv = std::abs(v) <= slow ? -v : -std::copysign(slow, v);
    } else if (v > tuning_.standstill && v + dv < 0 && throttle == 0) {
        // Braking stops the bus; reversing starts from the standstill.
        dv = -v;
    }
    v = std::clamp(v + dv, -tuning_.max_reverse_speed, tuning_.max_speed);

    float steer = std::clamp(in.steer, -1.0f, 1.0f);
    // The turn scales with speed, so a standing vehicle does not turn and a reversing one turns
    // the other way. At 6 m/s, wheelbase 6 and full lock of 35 degrees it is about 0.7 rad/s.
    float yaw_rate =
        v / tuning_.wheelbase * std::tan(glm::radians(steer * tuning_.max_steer_degrees));
    // Turned before it is moved, so the step and the new velocity follow the new heading.
    t.rotate(kWorldUp, glm::degrees(yaw_rate * seconds), Space::World);
    Vec3 forward = t.forward();
    forward.y = 0;
    forward = glm::normalize(forward);
    t.set_position(t.position() + forward * (v * seconds));
    body.velocity = forward * v;
    body.angular_velocity = {0, yaw_rate, 0};
}

void KinematicDriveStandIn::find_overlaps(World& world) {
    volumes_.clear();
    for_each_active_object(world, [&](SceneObject& o) {
        for (const auto& c : o.components()) {
            auto* box = dynamic_cast<BoxVolume*>(c.get());
            if (!box || box->destroyed() || !box->enabled()) continue;
            // Without a body this is the volume's own object, so the RigidBody test below is what
            // tells fixed from moving.
            SceneObject& owner = ContactTracker::body_object(*box);
            OrientedBox ob = OrientedBox::of(*box);
            volumes_.push_back(
                {box, owner.try_get<RigidBody>() ? &owner : nullptr, ob, glm::length(ob.half)});
        }
    });
    overlaps_.clear();
    for (const LiveVolume& moving : volumes_) {
        // Starting only from bodies means two fixed volumes are never compared.
        if (!moving.body) continue;
        for (const LiveVolume& other : volumes_) {
            if (&other == &moving || other.body == moving.body) continue;
            // Two bodies meet once: from the one that comes first.
            if (other.body && &other < &moving) continue;
            if (!moving.volume->is_trigger && !other.volume->is_trigger) continue;
            // Bounding spheres first, in squared distances to save a root: radii 5 and 1 reach 6,
            // so centres 7 apart (49 > 36) are skipped.
            float reach = moving.radius + other.radius;
            Vec3 d = other.box.center - moving.box.center;
            if (glm::dot(d, d) > reach * reach) continue;
            if (moving.box.overlaps(other.box)) overlaps_.push_back({moving.volume, other.volume});
        }
    }
}

void KinematicDriveStandIn::fixed_step(World& world, double seconds) {
    for_each_active_object(world, [&](SceneObject& o) {
        auto* controller = o.try_get<VehicleController>();
        auto* body = o.try_get<RigidBody>();
        if (!controller || !body || !controller->enabled() || !body->enabled()) return;
        // Skips only the driving; find_overlaps() still picks up this body's volumes.
        if (body->kinematic()) return;
        drive(*controller, *body, static_cast<float>(seconds));
    });
    find_overlaps(world);
    // The tracker turns these raw pointers into handles before it calls any handler.
    contacts_->report_overlaps(world, overlaps_);
}

}  // namespace vm
