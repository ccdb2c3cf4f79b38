#pragma once
// The physics world on this machine, for `velomarch --bench`: a vehicle of
// the default tuning (a 12 t city bus) on a flat ground, driven through its
// controller's input. Prints, one a line as "<name>: <value> <unit>":
//   physics_step_<n>_props_us  the mean cost of one fixed step while the bus
//                              drives a circle among n fixed boxes, a fifth of
//                              them triggers (n = 40, about a level's worth,
//                              and 2000)
// Each bus's drive figures are the app's bus bench.

#include <ostream>

namespace vm {

void run_physics_bench(std::ostream& out);

}  // namespace vm
