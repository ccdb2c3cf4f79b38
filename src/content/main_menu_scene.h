#pragma once
// The menu scene "MainMenu": the menu controller and every panel, button,
// text, model and sound it is wired to. The scene opens on the reward panel
// over a hidden main panel; every panel that code opens starts hidden.

namespace vm {
class GuiManager;
class Scene;
class SceneObject;
}  // namespace vm

namespace vm::content {

void build_main_menu(Scene& scene);

// The parts of the menu scene, each wiring its objects into `gui`.
namespace menu_parts {
// The depot, its mood, the buses on their turntable and the main panel's view.
void build_showroom(Scene& scene, GuiManager& gui);
// The garage's orbit camera, hidden, around the turntable.
SceneObject& build_garage_cam(Scene& scene, GuiManager& gui);
// The garage panel, with its touch area wired to the garage camera's orbit.
void build_garage_panel(SceneObject& canvas, GuiManager& gui, SceneObject& garage_cam);
void build_mode_panel(SceneObject& canvas, GuiManager& gui);
void build_weather_panel(SceneObject& canvas, GuiManager& gui);
// 50 level buttons passing 1 to 50 and the lock marks of levels 2 to 50.
void build_level_panel(SceneObject& canvas, GuiManager& gui);
}  // namespace menu_parts

}  // namespace vm::content
