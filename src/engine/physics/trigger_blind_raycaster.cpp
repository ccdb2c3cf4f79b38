#include "engine/physics/trigger_blind_raycaster.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <LinearMath/btAabbUtil2.h>

namespace vm::bullet {

namespace {

// The nearest solid hit along one ray. Bullet hands every broadphase
// candidate to needsCollision(); boxes, and compounds of boxes, are cast
// there exactly, by the slab test in the box's own space. Bullet's general
// cast of a ray against a convex shape is off by centimetres against a
// ground some hundreds of metres wide, and misses it now and then; it is
// left only the shapes that are not boxes.
class SolidRay : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        btScalar fraction = 1;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 1, 0};
        const btCollisionObject* object = nullptr;
    };

    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : from_(from), to_(to), ignore_(ignore) {}

    const Hit& hit() const { return hit_; }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignore_ || !object->hasContactResponse()) return false;
        if (!RayResultCallback::needsCollision(proxy)) return false;
        return !cast_boxes(*object);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        if (r.m_hitFraction >= hit_.fraction) return hit_.fraction;
        const btVector3 normal =
            normal_in_world
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        note(r.m_hitFraction, normal, *r.m_collisionObject);
        return r.m_hitFraction;
    }

private:
    // False when the object holds a shape that is not a box.
    bool cast_boxes(const btCollisionObject& object) const {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& at = object.getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            cast_box(object, static_cast<const btBoxShape&>(*shape), at);
            return true;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            cast_box(object, static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                     at * compound.getChildTransform(i));
        return true;
    }

    void cast_box(const btCollisionObject& object, const btBoxShape& box,
                  const btTransform& at) const {
        const btTransform into = at.inverse();
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar fraction = hit_.fraction;
        btVector3 normal(0, 0, 0);
        // A ray that starts inside the box has no face to hit: no normal.
        // Bullet's slab test gives the normal along the ray, into the face.
        if (btRayAabb(into * from_, into * to_, -half, half, fraction, normal) &&
            !normal.fuzzyZero() && fraction < hit_.fraction)
            note(fraction, at.getBasis() * -normal, object);
    }

    void note(btScalar fraction, const btVector3& normal, const btCollisionObject& object) const {
        hit_.fraction = fraction;
        hit_.point = from_.lerp(to_, fraction);
        hit_.normal = normal.normalized();
        hit_.object = &object;
    }

    btVector3 from_, to_;
    const btCollisionObject* ignore_;
    // needsCollision() is const in Bullet's interface, yet it is where boxes are cast.
    mutable Hit hit_;
};

}  // namespace

void* TriggerBlindRaycaster::castRay(const btVector3& from, const btVector3& to,
                                     btVehicleRaycasterResult& result) {
    SolidRay ray(from, to, &chassis_);
    world_.rayTest(from, to, ray);
    const SolidRay::Hit& hit = ray.hit();
    if (!hit.object) return nullptr;
    result.m_hitPointInWorld = hit.point;
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    // The vehicle only asks whether something was hit; it treats the ground
    // as fixed whatever it is.
    return const_cast<btCollisionObject*>(hit.object);
}

std::optional<float> first_solid_along(const btCollisionWorld& world, const btVector3& from,
                                       const btVector3& to, const btCollisionObject* ignore) {
    SolidRay ray(from, to, ignore);
    world.rayTest(from, to, ray);
    if (!ray.hit().object) return std::nullopt;
    return static_cast<float>(ray.hit().fraction);
}

}  // namespace vm::bullet
