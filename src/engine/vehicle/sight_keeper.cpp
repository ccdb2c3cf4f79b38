#include "engine/vehicle/sight_keeper.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace vm {

void SightKeeper::keep(World& world, std::span<const Handle<SightBlockers>> blockers,
                       double seconds) {
    Transform& self = object().transform();
    if (!home_) home_ = self.local_position();
    SceneObject* parent = object().parent();
    if (!parent) return;
    // The vehicle's own body is no wall to it.
    const RigidBody* own = nullptr;
    for (SceneObject* o = parent; o && !own; o = o->parent())
        own = o->try_get<RigidBody>();
    const Transform& frame = parent->transform();
    const Vec3 from = frame.transform_point(aim);
    const Vec3 to = frame.transform_point(*home_);
    const float full = glm::length(to - from);
    const auto hit = first_in_sight(world, blockers, from, to, own);
    const std::uint64_t now = world.clock().frame();
    const bool snap = !last_frame_ || *last_frame_ + 1 != now;
    last_frame_ = now;
    const float reach = reach_.update(clear_metres(hit, full, clearance, min_distance),
                                      static_cast<float>(seconds), return_rate, snap);
    // Along the line in the parent's space: its scale, if any, is the line's too.
    const Vec3 out = *home_ - aim;
    self.set_local_position(aim + out * (full > 0 ? reach / full : 0.0f));
}

}  // namespace vm
