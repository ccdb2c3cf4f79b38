/*
 * Loads the driving scene again and again in a windowless game and prints the timings. The level
 * choice goes into the prefs first, then load_ms runs once cold and kLoads times warm, with a
 * return to the menu before each timing starts. The triangle count is read from the scene that the
 * last load leaves behind.
 */
#include "app/scene_build_bench.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/bench_support.h"
#include "app/game_app.h"
#include "content/city/level_builder.h"
#include "content/level_table.h"
#include "driving/level_manager.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/pref_store.h"
#include "progress/pref_keys.h"
#include "progress/scene_names.h"

namespace vm::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoads = 12;

// One load from the menu, to the end of the driving scene's first frame.
double load_ms(GameApp& app) {
    // Done before the clock starts, so going back to the menu costs the result nothing.
    if (!app.world().load_immediately(scene_name::kMainMenu))
        throw std::runtime_error("the menu did not load");
    const auto start = BenchClock::now();
    auto op = app.world().scenes().load_async(scene_name::kGamePlay);
    // The load completes at the end of this frame; the next is the scene's first.
    while (!op->is_done()) {
        // Checked before every frame: a failed load might never report done, and the loop would
        // not end.
        if (op->failed()) throw std::runtime_error("the driving scene did not load");
        app.frame(kFrame);
    }
    app.frame(kFrame);
    return us_since(start, 1) / 1000.0;
}

}  // namespace

void run_scene_build_bench(std::ostream& out, const std::string& scratch_dir) {
    ScratchDir dir(scratch_dir);
    GameApp app({dir.path(), true});
    const int level = content::busiest_level(content::LevelTable::shipped());
    app.prefs().set_int(pref_key::kLevelNumber, level);
    app.prefs().set_int(pref_key::kCurrentPlayer, 0);

    const double cold = load_ms(app);
    std::vector<double> ms;
    for (int i = 0; i < kLoads; ++i)
        ms.push_back(load_ms(app));
    std::sort(ms.begin(), ms.end());
    // Stays 0 when there is no level manager or the level's root is gone.
    std::size_t triangles = 0;
    if (LevelManager* levels = LevelManager::instance.get())
        if (SceneObject* root = levels->levels[level - 1].get())
            triangles = root->get<content::LevelBuilder>().triangles();
    // With 12 sorted samples this is index 6, the upper of the two middle values; the cold load is
    // not among them.
    print(out, "scene_build_ms", ms[ms.size() / 2], "ms");
    print(out, "scene_build_cold_ms", cold, "ms");
    print(out, "scene_build_level", level, "");
    print(out, "scene_build_level_triangles", static_cast<double>(triangles), "triangles");
}

}  // namespace vm::app
