/*
 * Runs a real level without a window and times just the UI's share of each frame. The bus is
 * started and a finger put down on the gas pedal; then every round times the pointer routing and
 * drawing, and steps the game outside the timed part. The median of all rounds is printed.
 */
#include "app/ui_bench.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/ad_overlay.h"
#include "app/bench_support.h"
#include "app/driving_bench.h"
#include "app/game_app.h"
#include "driving/game_manager.h"
#include "engine/core/world.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace vm::app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 5;  // steer buttons on, no control chooser over the HUD
constexpr int kFrames = 1200;
constexpr int kFinger = 1;

}  // namespace

void run_ui_bench(std::ostream& out, const std::string& scratch_dir) {
    ScratchDir dir(scratch_dir);
    GameApp app({dir.path(), true});
    start_level(app, kLevel);
    GameManager::instance->StartBus();
    World& world = app.world();
    UiSystem& ui = world.ui();
    const Vec2 screen{1280, 720};
    // Must come before the pedal's rectangle is read, since the finger's position is taken in
    // pixels of this screen.
    ui.set_screen_size(screen);
    UiRenderer renderer;
    AdOverlay ads(app.ad_network());
    SceneObject* gas = GameManager::instance->GasBtn.get();
    if (!gas) throw std::runtime_error("the driving HUD has no gas pedal");
    const Vec2 pedal = ui.screen_rect(*gas)->center();
    // Half a second of game time passes untimed before the finger goes down.
    for (int i = 0; i < 30; ++i)
        app.frame(kFrame);
    ui.pointer_down(kFinger, pedal);

    std::vector<double> ms;
    ms.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // The finger rocks a little on the pedal, as a thumb does.
        ui.pointer_move(kFinger, pedal + Vec2{static_cast<float>(i % 7), 0});
        const auto start = BenchClock::now();
        ui.process_pointer_events();
        renderer.begin_frame(screen, kFrame);
        renderer.draw_world(world);
        ads.update(screen, ui.canvas_scale());
        ads.draw(renderer.screen_pen(), renderer.now());
        renderer.end_frame();
        ms.push_back(us_since(start, 1) / 1000.0);
        // After the sample is taken, so game logic and physics stay out of the figure.
        app.frame(kFrame);
    }
    // The median needs only element 600 of 1200 in its sorted place, not a full sort.
    std::nth_element(ms.begin(), ms.begin() + kFrames / 2, ms.end());
    print(out, "ui_frame_ms", ms[kFrames / 2], "ms");
}

}  // namespace vm::app
