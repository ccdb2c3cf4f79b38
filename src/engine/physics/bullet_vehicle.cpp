#include "engine/physics/bullet_vehicle.h"

#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace vm::bullet {

namespace {

constexpr float kGravity = 9.81f;  // m/s^2

btRaycastVehicle::btVehicleTuning bullet_tuning(const VehicleTuning& t) {
    btRaycastVehicle::btVehicleTuning b;
    b.m_suspensionStiffness = t.suspension_stiffness;
    b.m_suspensionDamping = t.suspension_damping;
    b.m_suspensionCompression = t.suspension_compression;
    b.m_frictionSlip = t.tyre_grip;
    // Bullet caps each wheel at 6000 N by default, which a 12 t bus sinks
    // straight through. The cap is per wheel and absolute, so it is set
    // later, once the mass is known.
    b.m_maxSuspensionTravelCm = t.suspension_rest_length * 100;
    return b;
}

}  // namespace

BulletVehicle::BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis,
                             const VehicleTuning& tuning)
    : world_(world),
      chassis_(chassis),
      raycaster_(world, chassis),
      vehicle_(bullet_tuning(tuning), &chassis, &raycaster_),
      train_(tuning) {
    vehicle_.setCoordinateSystem(0, 1, 2);
    const btRaycastVehicle::btVehicleTuning wheel_tuning = bullet_tuning(tuning);
    const float mass = chassis.getInvMass() > 0 ? 1 / chassis.getInvMass() : 0;
    // The mounts sit so high that the wheels, sunk by their share of the
    // weight, put the origin on the ground: 4 k x m = m g per unit of mass.
    const float sink = kGravity / (4 * tuning.suspension_stiffness);
    const float mount = tuning.wheel_radius + tuning.suspension_rest_length - sink;
    const float half_track = tuning.track / 2;
    const float rear_axle = tuning.front_axle - tuning.wheelbase;
    // Bullet's forward is up x axle; with up +y an axle of -x makes it +z.
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    const btVector3 mounts[] = {{-half_track, mount, tuning.front_axle},
                                {half_track, mount, tuning.front_axle},
                                {-half_track, mount, rear_axle},
                                {half_track, mount, rear_axle}};
    for (int i = 0; i < 4; ++i) {
        btWheelInfo& wheel = vehicle_.addWheel(mounts[i], down, axle, tuning.suspension_rest_length,
                                               tuning.wheel_radius, wheel_tuning, i < kRearLeft);
        wheel.m_maxSuspensionForce = 2 * kGravity * mass;
    }
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world_.addAction(&vehicle_);
}

BulletVehicle::~BulletVehicle() {
    world_.removeAction(&vehicle_);
}

float BulletVehicle::forward_speed() const {
    const btVector3 heading = chassis_.getWorldTransform().getBasis().getColumn(2);
    return heading.dot(chassis_.getLinearVelocity());
}

int BulletVehicle::wheels_on_ground() const {
    int n = 0;
    for (int i = 0; i < vehicle_.getNumWheels(); ++i)
        n += vehicle_.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    return n;
}

void BulletVehicle::drive(const DriveInput& input, float seconds) {
    const float mass = chassis_.getInvMass() > 0 ? 1 / chassis_.getInvMass() : 0;
    const DriveCommand c = train_.step(input, forward_speed(), mass, seconds);
    // Bullet brakes a wheel only while it has no engine force, and takes the
    // brake as the largest impulse of one step: a driving vehicle brakes on
    // its front wheels alone, a coasting one on all four.
    const bool driving = c.drive_force != 0;
    const int braking_wheels = driving ? 2 : 4;
    const float brake_impulse = c.brake_force / braking_wheels * seconds;
    for (int i = 0; i < 4; ++i) {
        const bool driven = i >= kRearLeft;
        vehicle_.applyEngineForce(driven ? c.drive_force / 2 : 0, i);
        vehicle_.setBrake(driving && driven ? 0 : brake_impulse, i);
        vehicle_.setSteeringValue(driven ? 0 : c.steer, i);
    }
}

}  // namespace vm::bullet
