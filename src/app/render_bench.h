#pragma once
// The game's frames in a real window, for `velomarch --bench`: 1280x720,
// vsync off, every frame finished (glFinish) inside its time, 600 frames
// each. The window figures are measured in a child process of their own
// (`velomarch --bench-window`), so that its peak memory is the game's
// alone; again with LP_NUM_THREADS=2 (what Mesa's software renderer gets on
// a two-core machine), those figures ending in _lp2. Prints:
//   menu_frame_median_ms    the main menu
//   menu_draw_calls         draw calls of its median frame (the 3D view)
//   menu_triangles_drawn    triangles sent in its median frame
//   level_frame_median_ms   the busiest rainy night level, the bus driving
//   level_frame_p99_ms        under the autopilot
//   level_draw_calls        draw calls of its median frame
//   level_triangles_drawn   triangles sent in its median frame
//   peak_rss_mb             the child's peak resident memory, after the level
//   render_scale            the 3D view's resolution, as the window chose it
//   city_view_median_ms     the renderer alone (3D view, no UI) on a synthetic
//   city_view_p99_ms          city of about 60 000 static triangles at night
//   city_draw_calls           in the rain (stress_city.h), and what it drew
//   city_triangles_drawn
//   city_first_frame_ms     its first frame: the merge of the static groups,
//                             the lamps baked, the uploads
//   startup_ms_cold         process start to the first splash frame on
//   startup_ms_warm           screen, with an empty and a warm shader cache
// Needs a display (xvfb-run -a -s "-screen 0 1280x720x24" velomarch --bench);
// without one it says so and prints none of these.

#include <ostream>
#include <string>

namespace vm::app {

void run_render_bench(std::ostream& out, const std::string& scratch_dir);
// The child's part: the menu and level frames and the peak memory.
int run_window_bench(std::ostream& out);

}  // namespace vm::app
