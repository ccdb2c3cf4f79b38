#pragma once
// The vehicle package's frame work, apart from the physics:
//   frame_begin: on-screen steering wheels follow their pointers, then every
//                live vehicle reads its drive input (the physics steps of
//                the frame use it);
//   before_gui:  chase cameras take their place behind their vehicle, and
//                each vehicle's engine sound takes the pitch of its revs
//                and the volume for its speed.

#include "engine/core/world_system.h"

namespace vm {

class VehicleSystem : public WorldSystem {
public:
    void frame_begin(World& world) override;
    void before_gui(World& world) override;
};

// The vehicle package and the physics world standing behind it, in their
// order: contacts, the physics world (which drives the vehicles), vehicle
// frame work.
void add_vehicle_systems(World& world);

}  // namespace vm
