#pragma once
// A light source. A directional light shines along its object's forward axis.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
    VM_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;  // metres; point and spot lights
};

}  // namespace vm
