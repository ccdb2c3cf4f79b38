#include "app/bench.h"

#include <filesystem>
#include <ostream>

#include "app/audio_bench.h"
#include "app/bus_bench.h"
#include "app/driving_bench.h"
#include "app/headless_bench.h"
#include "app/render_bench.h"
#include "app/scene_build_bench.h"
#include "app/ui_bench.h"
#include "engine/physics/physics_bench.h"
#include "engine/prefs/prefs_bench.h"
#include "sdk/sdk_bench.h"

namespace vm::app {

int run_bench(std::ostream& out) {
    auto scratch = std::filesystem::temp_directory_path();
    run_prefs_bench(out, scratch.string());
    run_sdk_bench(out, scratch.string());
    run_physics_bench(out);
    run_driving_bench(out, scratch.string());
    run_audio_bench(out, scratch.string());
    // The headless game's frame: physics against the rest (harden).
    run_headless_bench(out, scratch.string());
    // The UI layer's frame on the driving HUD (uiinput).
    run_ui_bench(out, scratch.string());
    // Entering the busiest level: the driving scene's build (city).
    run_scene_build_bench(out, scratch.string());
    // The window figures (needs a display).
    run_render_bench(out, scratch.string());
    // Each bus's drive figures on a flat road (buses).
    run_bus_bench(out);
    return 0;
}

}  // namespace vm::app
