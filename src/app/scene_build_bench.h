#pragma once
// What it costs to enter a level, headless: `scene_build_ms` is the median
// wall time from the request to load "GamePlay" (its fifty level roots, with
// the busiest level chosen and so built) to the end of the new scene's first
// frame; the menu's fixed waits are not in it. Also the busiest level's
// number, its still triangles and the first, cold load (caches empty).

#include <iosfwd>
#include <string>

namespace vm::app {

void run_scene_build_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm::app
