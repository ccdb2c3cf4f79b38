#include "app/window_scenario_host.h"

#include "app/game_window.h"

namespace vm::app {

WindowScenarioHost::WindowScenarioHost(GameApp& app, GameWindow& window)
    : GameScenarioHost(app), window_(window) {}

void WindowScenarioHost::frame() {
    // The script, not the player, decides when it ends: a closed window
    // only stops the drawing of what is left.
    window_.poll_events();
    GameScenarioHost::frame();
    window_.draw(1.0 / 60.0);
    window_.present();
}

void WindowScenarioHost::screenshot(const std::string& path) {
    // The frame as it stands, drawn again (no time passes): the one on
    // screen is gone once swapped.
    window_.draw(0);
    window_.capture(path);
}

}  // namespace vm::app
