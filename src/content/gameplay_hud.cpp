// The driving HUD: level and hit counters, and the on-screen driving
// controls (PlayerCollision's `Controls`, hidden when a level ends): the
// pedals, the three steering schemes, pause, camera, cabin view and the
// control settings button.

#include <string>

#include "content/gameplay_parts.h"
#include "content/object_toggle.h"
#include "content/scene_kit.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::content {

namespace {

const Color kPedalColour{0.15f, 0.6f, 0.25f, 0.9f};
const Color kBrakeColour{0.75f, 0.2f, 0.15f, 0.9f};
const Color kSteerColour{0.2f, 0.3f, 0.5f, 0.85f};
const Color kToolColour{0.1f, 0.1f, 0.12f, 0.75f};

// A control held down rather than clicked: a button with no handler, read
// by the vehicle through Button::pressed().
SceneObject& make_pad(SceneObject& parent, std::string name, const Place& place,
                      std::string caption, Color colour) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    o.add<Image>().color = colour;
    o.add<Button>();
    auto& label = o.create_child("Label");
    UiRect::stretch(label);
    auto& text = label.add<Text>();
    text.text = std::move(caption);
    text.font_size = 30;
    return o;
}

// An invisible container filling its parent: groups widgets so that they
// are shown and hidden together, without catching the pointer itself.
SceneObject& make_group(SceneObject& parent, std::string name) {
    auto& o = parent.create_child(std::move(name));
    UiRect::stretch(o);
    return o;
}

void build_pedals(SceneObject& controls, GamePlayParts& parts) {
    GameManager& game = *parts.game;
    auto& gas = make_pad(controls, "GasBtn", {anchor::kBottomRight, {150, 180}, {-100, -120}},
                         "GAS", kPedalColour);
    auto& gas_animator = gas.add<Animator>();
    gas_animator.states = {GameManager::kGasStartState, GameManager::kGasStopState};
    // Child 1: the hint of the first level, off until the seat belt is on.
    auto& hint = make_image(gas, "Hint", {anchor::kTop, {220, 60}, {0, -50}},
                            {1, 0.9f, 0.3f, 0.95f}, "hint_hold_gas");
    hint.get<Image>().raycast_target = false;
    hint.get<Image>().set_enabled(false);
    make_text(hint, "Text", {anchor::kCenter, {220, 60}}, "Hold to drive", 22);
    game.GasBtn = gas.handle();

    auto& brake = make_pad(controls, "BrakeBtn", {anchor::kBottomRight, {130, 130}, {-280, -95}},
                           "BRAKE", kBrakeColour);
    auto& brake_area = brake.add<PointerEvents>();
    brake_area.on_down.add(game, "reverseAudioDown");
    brake_area.on_up.add(game, "reverseSoundOff");

    for (VehicleController* v : parts.vehicles) {
        v->gas_pedal = gas.handle();
        v->brake_pedal = brake.handle();
    }
}

void build_steering(SceneObject& controls, GamePlayParts& parts) {
    GameManager& game = *parts.game;
    Controls& chooser = *parts.controls;

    auto& buttons = make_group(controls, "ButtonsScheme");
    auto& left = make_pad(buttons, "LeftBtn", {anchor::kBottomLeft, {130, 130}, {95, -95}}, "<",
                          kSteerColour);
    auto& right = make_pad(buttons, "RightBtn", {anchor::kBottomLeft, {130, 130}, {245, -95}}, ">",
                           kSteerColour);
    game.LeftBtn = left.handle();
    game.RightBtn = right.handle();
    chooser.btn = buttons.handle();

    // Hidden until the wheel scheme is chosen; the wheel itself is shown in it.
    auto& wheel_scheme = make_group(controls, "WheelScheme");
    auto& wheel =
        make_image(wheel_scheme, "SterrWheel", {anchor::kBottomLeft, {230, 230}, {150, -140}},
                   kSteerColour, "steering_wheel");
    wheel.add<PointerEvents>();
    wheel.add<SteeringWheel>();
    game.SterrWheel = wheel.handle();
    chooser.steering = wheel_scheme.handle();
    wheel_scheme.set_active(false);

    auto& tilt_scheme = make_group(controls, "TiltScheme");
    auto& tilt_hint = make_image(tilt_scheme, "TiltHint",
                                 {anchor::kBottomLeft, {260, 80}, {160, -60}}, kToolColour);
    tilt_hint.get<Image>().raycast_target = false;
    make_text(tilt_hint, "Text", {anchor::kCenter, {260, 80}}, "Tilt to steer", 24);
    chooser.tilt = tilt_scheme.handle();
    tilt_scheme.set_active(false);

    for (VehicleController* v : parts.vehicles) {
        v->steer_left = left.handle();
        v->steer_right = right.handle();
        v->steering_wheel = wheel.handle();
    }
}

void build_tools(SceneObject& controls, GamePlayParts& parts, SceneObject& settings_target) {
    const Vec2 size{90, 60};
    auto tool = [&](const char* name, float x, const char* caption, Behaviour& target,
                    const char* operation) {
        return &make_button(controls, name, {anchor::kTopRight, size, {x, 100}}, caption, target,
                            operation, {}, kToolColour);
    };
    tool("PauseBtn", -60, "II", *parts.game, "OnPauseClick");
    tool("CameraBtn", -160, "CAM", *parts.cameras, "ChangeCamera");
    tool("CabinBtn", -260, "IN", *parts.dashboard, "openDashboard");
    tool("OutsideBtn", -360, "OUT", *parts.dashboard, "closeDashboard");
    // The settings button opens the control chooser; no game code does.
    auto& settings = controls.create_child("SettingsBtn");
    UiRect::place(settings, anchor::kTopRight, size, {-460, 100});
    settings.add<Image>().color = kToolColour;
    auto& opener = settings.add<ObjectToggle>();
    opener.target = settings_target.handle();
    settings.add<Button>().on_click.add(opener, "Show");
    make_text(settings, "Label", {anchor::kCenter, size}, "SET", 26);
}

}  // namespace

void build_hud(Scene& scene, GamePlayParts& parts) {
    auto& hud = make_canvas(scene, "HUD", 0);

    // Below the top banners' strip (50 units) in both corners.
    make_text(hud, "LevelLabel", {anchor::kTopLeft, {120, 40}, {80, 90}}, "Level", 26);
    auto& level_number =
        make_text(hud, "LevelNumber", {anchor::kTopLeft, {80, 40}, {180, 90}}, "", 30);
    parts.game->Lvl_num = level_number.handle();
    make_text(hud, "HitsLabel", {anchor::kTopLeft, {120, 40}, {80, 135}}, "Hits", 26);
    auto& hits = make_text(hud, "HitsCount", {anchor::kTopLeft, {80, 40}, {180, 135}}, "0", 30);
    parts.levels->HitsCout = hits.handle();

    auto& controls = make_group(hud, "Controls");
    for (PlayerCollision* c : parts.collisions)
        c->Controls = controls.handle();
    build_pedals(controls, parts);
    build_steering(controls, parts);
    build_tools(controls, parts, *parts.game->SelectControls);
}

}  // namespace vm::content
