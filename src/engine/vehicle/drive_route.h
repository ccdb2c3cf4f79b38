#pragma once
// A level's route from its start to beyond its finish, as way points on the
// road, in world space. Nothing in the game drives along it: it is there for
// the autopilot that end-to-end tests use to play a level through.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class DriveRoute : public Component {
    VM_COMPONENT(DriveRoute)
public:
    std::vector<Vec3> points;  // world positions, metres, in driving order
};

}  // namespace vm
