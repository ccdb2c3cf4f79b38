#pragma once
// A light source. A directional light shines along its object's forward
// axis; a spot light shines along it within its cone; a point light all
// round. Point and spot lights reach `range` metres, fading to nothing there.
//
// Where the light is worked out: spot lights per pixel (a headlamp's cone on
// the road), point lights per vertex (street lamps: dense meshes get the
// pools). `detail` overrides that. The renderer picks for each draw the few
// lights that reach it, nearest and brightest first.

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace vm {

enum class LightType { Directional, Point, Spot };
enum class LightDetail { Auto, PerVertex, PerPixel };

class Light : public Component {
    VM_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;       // metres; point and spot lights
    float spot_angle = 50;  // degrees across the whole cone; spot lights
    LightDetail detail = LightDetail::Auto;
};

}  // namespace vm
