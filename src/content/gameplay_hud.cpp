// The driving HUD: level and hit counters, and the on-screen driving
// controls (PlayerCollision's `Controls`, hidden when a level ends): the
// pedals, the three steering schemes, pause, camera, cabin view and the
// control settings button.
//
// Layout against the 1280x720 canvas: the small top banners (320x50) take
// the top corners, so the counters and the tool row sit below them; the
// pedals hold the bottom-right corner for the right thumb, the steering the
// bottom-left for the left.

#include <string>

#include "content/gameplay_parts.h"
#include "content/hint_fade.h"
#include "content/menu_palette.h"
#include "content/object_toggle.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "driving/camera_change.h"
#include "driving/controls.h"
#include "driving/dashboard_view.h"
#include "driving/game_manager.h"
#include "driving/level_manager.h"
#include "driving/player_collision.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/vehicle/steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"

namespace vm::content {

namespace {

using namespace menu_palette;

// A control held down rather than clicked: a button with no handler, read
// by the vehicle through Button::pressed(), drawn as a sprite.
SceneObject& make_pad(SceneObject& parent, std::string name, const Place& place, const char* sprite,
                      Color tint) {
    auto& o = parent.create_child(std::move(name));
    UiRect::place(o, place.anchor, place.size, place.offset);
    auto& image = o.add<Image>();
    image.color = tint;
    image.sprite = sprite;
    o.add<Button>();
    return o;
}

// An invisible container filling its parent: groups widgets so that they
// are shown and hidden together, without catching the pointer itself.
SceneObject& make_group(SceneObject& parent, std::string name) {
    auto& o = parent.create_child(std::move(name));
    UiRect::stretch(o);
    return o;
}

// A pedal's word under it, on a chip of its own: the street or the night
// behind would swallow bare words. Both pedals end at the same height, 55
// units clear of the screen's bottom edge, so that the chips sit above it.
// The chip is the pedal's neighbour, not its child: the gas pedal pulses,
// and its word bobbed with it, down towards the edge. The pedal's first
// child reaches over the word instead, so that a thumb landing on the word
// still works the pedal.
void pedal_label(SceneObject& controls, SceneObject& pedal, const Place& at, const char* word,
                 float width) {
    const float below = at.size.y / 2 + 22;  // from the pedal's centre to the chip's
    auto& reach = make_image(pedal, "Reach", {anchor::kBottom, {at.size.x, 44}, {0, 22}}, kClear);
    reach.get<Image>().raycast_target = true;
    auto& chip = make_chip(controls, pedal.name() + "Label",
                           {at.anchor, {width, 28}, {at.offset.x, at.offset.y + below}});
    make_text(chip, "Text", {anchor::kCenter, {width - 16, 26}}, word, 17).get<Text>().color =
        kTextDim;
}

void build_pedals(SceneObject& controls, GamePlayParts& parts) {
    GameManager& game = *parts.game;
    const Place gas_at{anchor::kBottomRight, {150, 190}, {-100, -150}};
    auto& gas = make_pad(controls, "GasBtn", gas_at, sprite::kGasPedal, kGreen);
    // The keys and a controller's triggers work the pedals as a finger does.
    gas.get<Button>().hold_keys = {Key::Up, Key::W, Key::TriggerRight};
    // "startrace" pulses the pedal until the player drives; "stoprace" lets it rest.
    auto& gas_animator = gas.add<Animator>();
    gas_animator.set_clip(GameManager::kGasStartState, motion::pulse());
    gas_animator.set_clip(GameManager::kGasStopState, motion::settle());
    pedal_label(controls, gas, gas_at, "GAS", 84);
    // Child 1 (after the reach): the hint of the first level, its image off until the seat belt
    // is on: a hand over the pedal, tapping, with its words above.
    auto& hint = make_icon(gas, "Hint", {anchor::kTop, {240, 120}, {0, -80}}, sprite::kGasHint);
    hint.get<Image>().set_enabled(false);
    auto& tapping = hint.add<Animator>();
    tapping.set_clip("Tap", motion::tap());
    tapping.entry_state = "Tap";
    // It goes the first time the pedal is held.
    tapping.set_clip(HintFade::kFadeState, motion::fade_out(0.4f));
    tapping.set_clip(HintFade::kGoneState, motion::gone());
    hint.add<HintFade>().pedal = gas.handle();
    game.GasBtn = gas.handle();

    const Place brake_at{anchor::kBottomRight, {150, 120}, {-275, -115}};
    auto& brake = make_pad(controls, "BrakeBtn", brake_at, sprite::kBrakePedal, kRed);
    brake.get<Button>().hold_keys = {Key::Down, Key::S, Key::Space, Key::TriggerLeft};
    pedal_label(controls, brake, brake_at, "BRAKE", 104);
    auto& brake_area = brake.add<PointerEvents>();
    brake_area.on_down.add(game, "reverseAudioDown");
    brake_area.on_up.add(game, "reverseSoundOff");

    for (VehicleController* v : parts.vehicles) {
        v->gas_pedal = gas.handle();
        v->brake_pedal = brake.handle();
    }
}

// The words under the tilt scheme: a phone tilts, a desktop without an
// accelerometer steers by the mouse's place across the window.
const char* tilt_help(const Scene& scene) {
    const World* world = scene.world();
    const bool sensor =
        world && const_cast<World*>(world)->input().tilt_source() == Input::TiltSource::Sensor;
    return sensor ? "Tilt the phone to steer" : "Move the mouse left or right to steer";
}

void build_steering(Scene& scene, SceneObject& controls, GamePlayParts& parts) {
    GameManager& game = *parts.game;
    Controls& chooser = *parts.controls;

    auto& buttons = make_group(controls, "ButtonsScheme");
    auto& left = make_pad(buttons, "LeftBtn", {anchor::kBottomLeft, {140, 140}, {100, -95}},
                          sprite::kArrowLeft, kOption);
    auto& right = make_pad(buttons, "RightBtn", {anchor::kBottomLeft, {140, 140}, {260, -95}},
                           sprite::kArrowRight, kOption);
    left.get<Button>().hold_keys = {Key::Left, Key::A};
    right.get<Button>().hold_keys = {Key::Right, Key::D};
    game.LeftBtn = left.handle();
    game.RightBtn = right.handle();
    chooser.btn = buttons.handle();

    // Hidden until the wheel scheme is chosen; the wheel itself is shown in it.
    auto& wheel_scheme = make_group(controls, "WheelScheme");
    auto& wheel =
        make_image(wheel_scheme, "SterrWheel", {anchor::kBottomLeft, {240, 240}, {155, -140}},
                   kGold, sprite::kSteeringWheel);
    wheel.add<PointerEvents>();
    wheel.add<SteeringWheel>();
    game.SterrWheel = wheel.handle();
    chooser.steering = wheel_scheme.handle();
    wheel_scheme.set_active(false);

    auto& tilt_scheme = make_group(controls, "TiltScheme");
    auto& tilt_hint =
        make_chip(tilt_scheme, "TiltHint", {anchor::kBottomLeft, {330, 64}, {200, -60}});
    make_icon(tilt_hint, "Icon", {anchor::kLeft, {48, 48}, {36, 0}}, sprite::kTilt);
    make_text(tilt_hint, "Text", {anchor::kLeft, {250, 56}, {185, 0}}, tilt_help(scene), 20);
    chooser.tilt = tilt_scheme.handle();
    tilt_scheme.set_active(false);

    for (VehicleController* v : parts.vehicles) {
        v->steer_left = left.handle();
        v->steer_right = right.handle();
        v->steering_wheel = wheel.handle();
    }
}

void build_tools(SceneObject& controls, GamePlayParts& parts, SceneObject& settings_target) {
    const Vec2 size{72, 72};
    // Dark round buttons with the chips' light edge, which keeps them apart
    // from a night sky.
    auto edged = [](SceneObject& o) -> SceneObject& {
        o.get<Image>().outline = kChipEdge;
        o.get<Image>().outline_width = 1.5f;
        return o;
    };
    auto tool = [&](const char* name, float x, const char* icon, Behaviour& target,
                    const char* operation) -> SceneObject& {
        return edged(make_icon_button(controls, name, {anchor::kTopRight, size, {x, 100}}, icon,
                                      target, operation, kCard));
    };
    // Escape pauses, C cycles the cameras.
    tool("PauseBtn", -60, sprite::kPause, *parts.game, "OnPauseClick").get<Button>().shortcut =
        Key::Escape;
    tool("CameraBtn", -150, sprite::kCamera, *parts.cameras, "ChangeCamera")
        .get<Button>()
        .shortcut = Key::C;
    tool("CabinBtn", -240, sprite::kCabin, *parts.dashboard, "openDashboard");
    tool("OutsideBtn", -330, sprite::kOutside, *parts.dashboard, "closeDashboard");
    // The settings button opens the control chooser; no game code does.
    auto& settings = controls.create_child("SettingsBtn");
    UiRect::place(settings, anchor::kTopRight, size, {-420, 100});
    settings.add<Image>().color = kCard;
    style_as_button(settings, size.y);
    settings.get<Image>().rounding = size.y * 0.5f;
    edged(settings);
    auto& opener = settings.add<ObjectToggle>();
    opener.target = settings_target.handle();
    settings.add<Button>().on_click.add(opener, "Show");
    make_icon(settings, "Icon", {anchor::kCenter, size * 0.6f}, sprite::kSettings);
}

void build_counters(SceneObject& hud, GamePlayParts& parts) {
    // Below the small top-left banner's strip (50 units).
    auto counter = [&](const char* name, float y, const char* caption,
                       const char* initial) -> SceneObject& {
        auto& chip = make_chip(hud, name, {anchor::kTopLeft, {200, 50}, {130, y}});
        make_text(chip, "Label", {anchor::kLeft, {110, 40}, {70, 0}}, caption, 22)
            .get<Text>()
            .color = kTextDim;
        auto& number = make_text(chip, "Number", {anchor::kRight, {80, 44}, {-50, 0}}, initial, 30);
        number.get<Text>().align = TextAlign::Center;
        return number;
    };
    parts.game->Lvl_num = counter("LevelChip", 92, "LEVEL", "").handle();
    parts.levels->HitsCout = counter("HitsChip", 150, "HITS", "0").handle();
}

}  // namespace

void build_hud(Scene& scene, GamePlayParts& parts) {
    auto& hud = make_canvas(scene, "HUD", 0);
    // The arrow keys steer here: they do not move a focus between the controls.
    hud.get<UiCanvas>().navigable = false;
    build_counters(hud, parts);

    auto& controls = make_group(hud, "Controls");
    for (PlayerCollision* c : parts.collisions)
        c->Controls = controls.handle();
    build_pedals(controls, parts);
    build_steering(scene, controls, parts);
    build_tools(controls, parts, *parts.game->SelectControls);
}

}  // namespace vm::content
