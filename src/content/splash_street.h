#pragma once
// The splash's street at dusk, round the bus waiting at its stop: the
// town's own road, terraces with their shops, lamps, trees and parked cars,
// the shelter with people waiting, and towers at the street's ends. The
// splash's camera circles the bus; nothing that stands is built where it
// passes.

#include "engine/core/scene.h"
#include "engine/math/math.h"

namespace vm::content {

// Where the splash's camera circles, `radius` metres round `centre` (on the
// ground under the point it looks at) and `height` metres up.
struct SplashCircle {
    Vec3 centre{0, 0, 0};
    float radius = 16;
    float height = 3.2f;
};

// "Street", "Shelter" (the stop's shelter and the people at it) and
// "BusAtStop" (the bus of `bus_index`, its middle at `stop`).
void build_splash_street(Scene& scene, const Vec3& stop, std::size_t bus_index,
                         const SplashCircle& camera);

}  // namespace vm::content
