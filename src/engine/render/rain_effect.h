#pragma once
// Rain, drawn while its object is active: streaks falling in front of the
// camera, and wettable materials (roads) darker and glossier.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

class RainEffect : public Component {
    VM_COMPONENT(RainEffect)
public:
    int streaks = 1400;     // drops in the box around the camera
    float fall_speed = 16;  // metres a second
    float wetness = 1;      // how wet the wettable materials get, 0 to 1
    Color color{0.75f, 0.8f, 0.9f, 0.35f};
};

}  // namespace vm
