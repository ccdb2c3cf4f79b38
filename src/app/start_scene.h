#pragma once
// Where a run begins: the splash, as a player starts, or the scene and
// level the command line names (--scene, --level).

#include <optional>
#include <string>

namespace vm::app {

class GameApp;

// --level stores the level as the chosen one and starts the driving scene
// unless --scene names another. A start past the splash starts the ad
// manager first, as the splash would have. Returns false with `error` set
// when the scene cannot be loaded.
bool start_scene(GameApp& app, const std::optional<std::string>& scene,
                 const std::optional<int>& level, std::string& error);

}  // namespace vm::app
