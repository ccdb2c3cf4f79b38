#pragma once
// What hides a vehicle from the cameras that follow it without stopping
// anything: a tree's crown, the lower half of a gable roof, a bridge's deck
// over the road, a tram. A camera behind one sees leaves or the inside of a
// roof instead of its bus, so the chase camera and the bus's kerb camera
// come in front of these as they do of the physics' solid walls.
//
// SightBlockers holds boxes in its object's own space: the boxes of a tram
// move with the tram. Nothing collides with them; they are only looked
// through.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace vm {

class RigidBody;
class World;

class SightBlockers : public Component {
    VM_COMPONENT(SightBlockers)
public:
    struct Box {
        Vec3 center{0, 0, 0};  // metres, in the object's space
        float yaw = 0;         // degrees about the object's up axis
        Vec3 size{1, 1, 1};    // metres
    };
    std::vector<Box> boxes;

    // Where the straight line from `from` to `to` (world space) first enters
    // one of the boxes: the fraction of the way, 0 to 1 (0 when `from` is
    // inside one). Nothing when it misses them all.
    std::optional<float> first_along(const Vec3& from, const Vec3& to) const;
};

// Where the line from `from` to `to` first meets what hides what lies
// beyond: a solid of the physics world (other than `ignore`'s own shape) or
// a box of `blockers`. The fraction of the way, or nothing when the view is
// clear.
std::optional<float> first_in_sight(const World& world,
                                    std::span<const Handle<SightBlockers>> blockers,
                                    const Vec3& from, const Vec3& to, const RigidBody* ignore);

// How far out from its aim point a camera stands along its line of sight:
// straight in when something comes in the way, so that it never hides the
// vehicle, and gently back out once the way is clear.
class SightReach {
public:
    // The metres out for this frame, given the metres that are clear now.
    // `snap`: take the clear reach as it is (the first frame, or after a
    // break).
    float update(float clear, float seconds, float out_rate, bool snap);
    float metres() const { return metres_; }

private:
    float metres_ = 0;
};

// The metres a camera may stand out from `aim` towards `place`: `clearance`
// short of the first thing in sight (`hit`, the fraction of the way), never
// nearer the aim than `nearest` nor further than the whole way.
float clear_metres(std::optional<float> hit, float full, float clearance, float nearest);

}  // namespace vm
