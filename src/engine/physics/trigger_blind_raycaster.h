#pragma once
// The wheel rays of a raycast vehicle. Bullet's default raycaster stops at
// the first object it meets, so a wheel would ride on a trigger volume (a
// finish line, a crossing) as if it were the road. This one sees only
// objects that push back, and never the vehicle's own chassis.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace vm::bullet {

class TriggerBlindRaycaster : public btVehicleRaycaster {
public:
    TriggerBlindRaycaster(const btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    // The object hit nearest to `from` (nullptr: none), its point, normal and
    // the fraction of the way to `to`.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace vm::bullet
