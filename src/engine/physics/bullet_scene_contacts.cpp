// BulletScene, step 5: which trigger volumes overlap what.

#include <algorithm>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/volume.h"

namespace vm::bullet {

namespace {

// Notes whether any point of the exact test touches or overlaps, and which
// children of one compound object did.
class Touch : public btCollisionWorld::ContactResultCallback {
public:
    // `children` may be null, for a caller that wants only a yes or no; otherwise it gathers child
    // indices of `compound`.
    Touch(const btCollisionObject* compound, std::vector<int>* children)
        : compound_(compound), children_(children) {}

    bool any() const { return any_; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                             int index_a, const btCollisionObjectWrapper*, int,
                             int index_b) override {
        // Boxes that only touch count; Bullet also reports near misses
        // within its contact threshold.
        if (point.getDistance() > 0) return 0;
        // Set before the null check, so that any() answers even without a list.
        any_ = true;
        if (!children_) return 0;
        // Bullet may hand over the two objects in either order, so the compound's side decides
        // which index names the child.
        const int child = a->getCollisionObject() == compound_ ? index_a : index_b;
        // One child can give several points: a box resting on four corners is listed once, not
        // four times.
        if (std::find(children_->begin(), children_->end(), child) == children_->end())
            children_->push_back(child);
        return 0;
    }

private:
    const btCollisionObject* compound_;
    std::vector<int>* children_;
    bool any_ = false;
};

}  // namespace

// Runs Bullet's exact shape test on this one pair. With `parts`, the touched children of `other`
// come back in ascending order, and a miss leaves the list empty.
bool BulletScene::touching(const btCollisionObject& trigger, const btCollisionObject& other,
                           std::vector<int>* parts) {
    if (parts) parts->clear();
    Touch touch(&other, parts);
    world_.contactPairTest(const_cast<btCollisionObject*>(&trigger),
                           const_cast<btCollisionObject*>(&other), touch);
    if (parts) std::sort(parts->begin(), parts->end());
    return touch.any();
}

// A ghost's own list holds whatever its bounds overlap, so each entry is only a candidate until
// touching() confirms it.
void BulletScene::find_overlaps(std::vector<Overlap>& overlaps) {
    for (const BulletVolume* v : live_) {
        if (v->role() != BulletVolume::Role::Trigger || !v->object()) continue;
        // The cast gives a ghost only if sync() has run since classify(): that is where a volume
        // turned trigger gets its ghost object.
        const btGhostObject* ghost = btGhostObject::upcast(v->object());
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            const btCollisionObject* other = ghost->getOverlappingObject(i);
            if (other->getUserIndex() == group::kIsVolume) {
                const auto* w = static_cast<const BulletVolume*>(other->getUserPointer());
                // A body's trigger skips volumes of the same body; a fixed trigger skips every
                // volume without a body, so two fixed volumes never make a pair.
                if (v->owner() ? w->owner() == v->owner() : !w->owner()) continue;
                // Two triggers see each other: the first in scene order counts the pair.
                if (w->role() == BulletVolume::Role::Trigger && w->order() < v->order()) continue;
                if (touching(*v->object(), *other, nullptr))
                    overlaps.push_back({v->volume(), w->volume()});
            } else if (other->getUserIndex() == group::kIsBody) {
                // The user index must be checked before this cast, since the user pointer carries
                // no type of its own.
                const auto* body = static_cast<const BulletBody*>(other->getUserPointer());
                if (body == v->owner() || !touching(*v->object(), *other, &parts_)) continue;
                // One overlap per touched part: children 0 and 2 give two pairs with the same
                // trigger. A part without a volume is passed over.
                for (int part : parts_)
                    if (BoxVolume* volume = body->part_volume(part))
                        overlaps.push_back({v->volume(), volume});
            }
        }
    }
}

}  // namespace vm::bullet
