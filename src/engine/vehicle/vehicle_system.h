#pragma once
// The vehicle package's frame work, apart from the physics:
//   frame_begin: on-screen steering wheels follow their pointers, then every
//                live vehicle reads its drive input (the physics steps of
//                the frame use it);
//   before_gui:  chase cameras take their place behind their vehicle and
//                the cameras riding on one keep it in sight, both in front
//                of what stands in the way (solids and sight blockers);
//                each vehicle's engine sound takes the pitch of its revs
//                and the volume for its speed.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world_system.h"

namespace vm {

class ChaseCamera;
class SightBlockers;
class SightKeeper;
class SteeringWheel;
class VehicleController;

class VehicleSystem : public WorldSystem {
public:
    void frame_begin(World& world) override;
    void before_gui(World& world) override;

private:
    // The wheels, vehicles, cameras and sight blockers of the world in scene order,
    // found again only when objects or components come or go (walking the
    // whole scene for them three times a frame cost more than the physics),
    // and those of them in play, looked at again only when something is
    // shown, hidden, enabled or disabled.
    void refresh(World& world);

    template <class T>
    struct Kept {
        std::vector<Handle<T>> all;
        std::vector<Handle<T>> in_play;
    };
    Kept<SteeringWheel> wheels_;
    Kept<VehicleController> vehicles_;
    Kept<ChaseCamera> cameras_;
    Kept<SightKeeper> keepers_;
    Kept<SightBlockers> blockers_;
    std::uint64_t structure_version_ = ~std::uint64_t{0};
    std::uint64_t activation_version_ = ~std::uint64_t{0};
};

// The vehicle package and the physics world standing behind it, in their
// order: contacts, the physics world (which drives the vehicles), vehicle
// frame work.
void add_vehicle_systems(World& world);

}  // namespace vm
