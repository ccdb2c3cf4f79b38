#pragma once
// The game in a window: playing, scripts with real frames, screenshots.

namespace vm::app {

struct Options;

// Plays until the window is closed or the game quits.
int run_window(const Options& o);
// Plays a scenario script in the window (every frame drawn).
int run_window_script(const Options& o);
// Renders --frames frames and writes the last one to --screenshot.
int run_screenshot(const Options& o);
// The start-up benchmark's probe: draws the first frame, finishes it,
// prints "first-frame" and ends.
int run_first_frame(const Options& o);

}  // namespace vm::app
