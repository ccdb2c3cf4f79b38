#pragma once
// A vehicle in the Bullet world: a btRaycastVehicle of four wheels on a rigid
// body's chassis (two steered at the front, two driven at the rear), with the
// drive train that turns a DriveInput into its engine, brake and steering.
// It exists while the chassis is in the world and moved by physics; a vehicle
// held still or taken out of play is removed, and made afresh (wheels
// straight, at rest) when it is released.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/trigger_blind_raycaster.h"
#include "engine/vehicle/drive_train.h"

class btDynamicsWorld;
class btRigidBody;

namespace vm::bullet {

class BulletVehicle {
public:
    BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleTuning& tuning);
    ~BulletVehicle();
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    // Sets the wheels for the next step of `seconds` from `input`.
    void drive(const DriveInput& input, float seconds);
    // m/s along the chassis's heading, negative backward.
    float forward_speed() const;
    // Wheels whose ray found the ground in the last step.
    int wheels_on_ground() const;
    // The front wheels' angle, radians, positive to the right.
    float steer() const { return vehicle_.getSteeringValue(0); }
    // The wheels' suspension back at rest (after the chassis was moved by code).
    void settle() { vehicle_.resetSuspension(); }

private:
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    TriggerBlindRaycaster raycaster_;
    btRaycastVehicle vehicle_;
    DriveTrain train_;
};

}  // namespace vm::bullet
