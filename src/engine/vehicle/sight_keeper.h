#pragma once
// A camera that rides on a vehicle (a child of it, at its authored place)
// and keeps the vehicle in sight: where something stands between its place
// and the point it looks at (a lamp post, a tree's crown), it comes in
// front of it along that line, and goes back out once the way is clear.
// It keeps its authored turn, so `aim` should lie on its line of view. The
// vehicle system moves it each frame, after the chase cameras.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/vehicle/sight_blockers.h"

namespace vm {

class World;

class SightKeeper : public Component {
    VM_COMPONENT(SightKeeper)
public:
    Vec3 aim{0, 0, 0};       // metres, in the parent's space: what it looks at
    float clearance = 0.4f;  // metres kept in front of what is in the way
    float min_distance = 2;  // metres: never nearer the aim than this
    float return_rate = 3;   // 1/s: how fast it goes back out
    // Metres from the aim to the camera now.
    float reach() const { return reach_.metres(); }

    // One frame of `seconds`: from its authored place (taken the first
    // time), in front of the physics' solids (but its own vehicle's) and of
    // `blockers`. Snaps on the first frame it is in play after a break.
    void keep(World& world, std::span<const Handle<SightBlockers>> blockers, double seconds);

private:
    std::optional<Vec3> home_;  // its authored place, in the parent's space
    SightReach reach_;
    std::optional<std::uint64_t> last_frame_;
};

}  // namespace vm
