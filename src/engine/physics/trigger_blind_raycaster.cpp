#include "engine/physics/trigger_blind_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace vm::bullet {

namespace {

class SolidRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &chassis_ || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject& chassis_;
};

}  // namespace

void* TriggerBlindRaycaster::castRay(const btVector3& from, const btVector3& to,
                                     btVehicleRaycasterResult& result) {
    SolidRay ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle only asks whether something was hit; it treats the ground
    // as fixed whatever it is.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace vm::bullet
