#pragma once
// The scenario runner's view of the game in a window: every frame of the
// script is drawn and shown, and `screenshot FILE` writes the current frame.

#include "app/game_scenario_host.h"

namespace vm::app {

class GameWindow;

class WindowScenarioHost : public GameScenarioHost {
public:
    WindowScenarioHost(GameApp& app, GameWindow& window);

    void frame() override;
    void screenshot(const std::string& path) override;

private:
    GameWindow& window_;
};

}  // namespace vm::app
