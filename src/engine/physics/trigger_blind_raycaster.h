#pragma once
// The wheel rays of a raycast vehicle. Bullet's default raycaster stops at
// the first object it meets, so a wheel would ride on a trigger volume (a
// finish line, a crossing) as if it were the road. This one sees only
// objects that push back, and never the vehicle's own chassis.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <optional>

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

// The fraction of the way from `from` to `to` at which the ray meets the
// first object that pushes back, other than `ignore`; nothing when it meets none.
std::optional<float> first_solid_along(const btCollisionWorld& world, const btVector3& from,
                                       const btVector3& to, const btCollisionObject* ignore);

}  // namespace vm::bullet
