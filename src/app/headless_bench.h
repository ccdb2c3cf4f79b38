#pragma once
// The headless game's own speed, on the busiest level with the bus driving:
//   headless_fps             simulated frames per wall-clock second
//   physics_step_us          median wall time of a frame's fixed physics steps
//   logic_frame_us           median wall time of the rest of a frame
//   logic_to_physics_ratio   the two medians' ratio; the target is 0.25 or less

#include <iosfwd>
#include <string>

namespace vm::app {

void run_headless_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm::app
