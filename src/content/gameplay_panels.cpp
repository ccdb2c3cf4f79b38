// The panels of the driving scene, each authored hidden: the start prompts,
// the fade, pause, level complete and good job, level failed, the control
// chooser, and the loading panel. Canvases stack them: prompts over the HUD,
// the fade over both, the panels over the fade, loading over everything.
// Dialogs pop in each time they are shown; keys: Enter takes the button the
// player most likely wants next, Escape goes back.

#include <string>

#include "content/gameplay_parts.h"
#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "driving/controls.h"
#include "driving/game_manager.h"
#include "driving/player_collision.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vm::content {

namespace {

using namespace menu_palette;

SceneObject& hidden(SceneObject& o) {
    o.set_active(false);
    return o;
}

SceneObject& with_key(SceneObject& button, Key key) {
    button.get<Button>().shortcut = key;
    return button;
}

SceneObject& make_title(SceneObject& panel, const char* text, float y, float size = 40) {
    return make_text(panel, "Title", {anchor::kTop, {500, 56}, {0, y}}, text, size);
}

// A dialog placed over the view, popping in each time it is shown.
SceneObject& make_dialog(SceneObject& parent, std::string name, const Place& place) {
    auto& dialog = make_panel(parent, std::move(name), kDialog, place);
    motion::add_entrance(dialog, motion::pop_in());
    return dialog;
}

// A prompt of the start sequence: icon, title and one button.
SceneObject& build_prompt(SceneObject& canvas, const char* name, const char* icon,
                          const char* title, const char* button, const char* button_name,
                          GameManager& game, const char* operation) {
    // Wide enough that the longer title keeps clear of the dialog's right end.
    auto& prompt = hidden(make_dialog(canvas, name, {anchor::kCenter, {480, 200}, {0, 150}}));
    make_icon(prompt, "Icon", {anchor::kTopLeft, {64, 64}, {66, 58}}, icon, kGold);
    auto& words = make_text(prompt, "Title", {anchor::kTop, {350, 50}, {48, 58}}, title, 30);
    words.get<Text>().align = TextAlign::Left;
    with_key(make_button(prompt, button_name, {anchor::kBottom, {280, 76}, {0, -58}}, button, game,
                         operation, {}, kGreen),
             Key::Enter);
    return prompt;
}

void build_prompts(Scene& scene, GameManager& game) {
    auto& canvas = make_canvas(scene, "Prompts", 5);
    game.EngineOff = build_prompt(canvas, "EngineOff", sprite::kEngine, "The engine is off",
                                  "Start engine", "StartEngineBtn", game, "StartEngine")
                         .handle();
    game.SeatBeltOn = build_prompt(canvas, "SeatBeltOn", sprite::kSeatBelt, "Fasten your seat belt",
                                   "Fasten", "SeatBeltBtn", game, "StartBus")
                          .handle();

    // Indicators along the top edge, between the top banners' corners.
    auto indicator = [&](const char* name, float x, const char* icon) -> SceneObject& {
        auto& chip = hidden(make_chip(canvas, name, {anchor::kTop, {64, 64}, {x, 45}}));
        make_icon(chip, "Icon", {anchor::kCenter, {42, 42}}, icon, kGreen);
        motion::add_entrance(chip, motion::pop_in());
        return chip;
    };
    game.EngineOn = indicator("EngineOn", -40, sprite::kEngine).handle();
    game.SeatBeltOff = indicator("SeatBeltOff", 40, sprite::kSeatBelt).handle();
}

void build_fade(Scene& scene, GamePlayParts& parts) {
    auto& canvas = make_canvas(scene, "Fade", 10);
    // The fade takes the pointer: nothing under it can be pressed while a
    // level ends.
    auto& fade = hidden(make_panel(canvas, "FadePanel", {0, 0, 0, 0.6f}));
    motion::add_entrance(fade, motion::fade_in(0.8f));
    auto& cut = hidden(make_panel(canvas, "FadeImage", {0, 0, 0, 0.35f}));
    cut.get<Image>().raycast_target = false;
    motion::add_entrance(cut, motion::fade_in(0.4f));
    for (PlayerCollision* c : parts.collisions) {
        c->fadepanel = fade.handle();
        c->fadeImage = cut.handle();
    }
}

void build_pause(SceneObject& canvas, GameManager& game) {
    // A dimmed backdrop over the whole screen keeps the HUD from being
    // pressed while the bus is out of play.
    auto& pause = hidden(make_panel(canvas, "PauseMenu", kDim));
    motion::add_entrance(pause, motion::fade_in(0.2f));
    auto& dialog = make_dialog(pause, "Dialog", {anchor::kCenter, {460, 430}, {0, 0}});
    make_title(dialog, "Paused", 52, 44);
    with_key(make_button(dialog, "ResumeBtn", {anchor::kCenter, {320, 80}, {0, -45}}, "Resume",
                         game, "OnResumeClick", {}, kGreen),
             Key::Escape);
    make_button(dialog, "RestartBtn", {anchor::kCenter, {320, 72}, {0, 50}}, "Restart", game,
                "OnRestartClick", {}, kOption);
    make_button(dialog, "HomeBtn", {anchor::kCenter, {320, 72}, {0, 140}}, "Menu", game,
                "OnHomeClick", {}, kGrey);
    game.pauseMenu = pause.handle();
}

void build_end_panels(SceneObject& canvas, GameManager& game) {
    // Below the centre, so that the good-job panel above it covers none of its buttons.
    auto& complete =
        hidden(make_dialog(canvas, "LevelComplete", {anchor::kCenter, {560, 360}, {0, 80}}));
    make_title(complete, "Level complete", 48, 42);
    for (int i = 0; i < 3; ++i)
        make_icon(complete, "Star" + std::to_string(i + 1),
                  {anchor::kTop,
                   {i == 1 ? 64.0f : 50.0f, i == 1 ? 64.0f : 50.0f},
                   {static_cast<float>(i - 1) * 70, i == 1 ? 112.0f : 118.0f}},
                  sprite::kStar, kGold);
    auto& reward = make_chip(complete, "Coins", {anchor::kTop, {190, 50}, {0, 180}});
    make_icon(reward, "Coin", {anchor::kLeft, {36, 36}, {30, 0}}, sprite::kCoin, kGold);
    make_text(reward, "Amount", {anchor::kCenter, {130, 44}, {18, 0}}, "+300", 30)
        .get<Text>()
        .color = kGold;
    make_button(complete, "RestartBtn", {anchor::kBottom, {220, 76}, {-130, -62}}, "Restart", game,
                "OnRestartClick", {}, kOption);
    // Next and home share a place: the last level swaps one for the other.
    auto& next = with_key(make_button(complete, "NextBtn", {anchor::kBottom, {220, 76}, {130, -62}},
                                      "Next", game, "OnNextClick", {}, kGreen),
                          Key::Enter);
    auto& home =
        hidden(with_key(make_button(complete, "HomeBtn", {anchor::kBottom, {220, 76}, {130, -62}},
                                    "Menu", game, "OnHomeClick", {}, kGreen),
                        Key::Enter));
    game.levelCompleteMenu = complete.handle();
    game.NextBtn = next.handle();
    game.HomeBtn = home.handle();

    auto& good_job =
        hidden(make_panel(canvas, "GoodJob", kGold, Place{anchor::kTop, {420, 100}, {0, 70}}));
    good_job.get<Image>().raycast_target = false;
    good_job.get<Image>().outline = {1, 1, 1, 0.6f};
    motion::add_entrance(good_job, motion::drop_in());
    auto& cheer = make_text(good_job, "Text", {anchor::kCenter, {400, 80}}, "Good job!", 48);
    cheer.get<Text>().color = kInk;
    game.goodJobMenu = good_job.handle();

    auto& fail = hidden(make_dialog(canvas, "LevelFail", {anchor::kCenter, {560, 360}, {0, 40}}));
    fail.get<Image>().outline = {kRed.r, kRed.g, kRed.b, 0.7f};
    make_title(fail, "Level failed", 48, 42);
    make_text(fail, "Reason", {anchor::kTop, {520, 40}, {0, 116}}, "Three hits", 28)
        .get<Text>()
        .color = kTextDim;
    make_icon(fail, "Icon", {anchor::kTop, {64, 64}, {0, 180}}, sprite::kRestart, kTextDim);
    with_key(make_button(fail, "RestartBtn", {anchor::kBottom, {220, 76}, {-130, -62}}, "Retry",
                         game, "OnRestartClick", {}, kGreen),
             Key::Enter);
    make_button(fail, "HomeBtn", {anchor::kBottom, {220, 76}, {130, -62}}, "Menu", game,
                "OnHomeClick", {}, kGrey);
    game.levelFailMenu = fail.handle();
}

// The control chooser: the level flow shows it on level 3, the HUD's
// settings button at any time, and its back button closes it. Its dimmed
// backdrop keeps the HUD from being pressed (or driven by the arrow keys)
// while it is up, as the pause panel's does.
void build_chooser(SceneObject& canvas, GameManager& game, Controls& controls) {
    auto& backdrop = hidden(make_panel(canvas, "SelectControls", kDim));
    motion::add_entrance(backdrop, motion::fade_in(0.2f));
    auto& panel = make_dialog(backdrop, "Dialog", {anchor::kCenter, {740, 460}, {0, 10}});
    make_title(panel, "Controls", 45, 40);
    struct Option {
        const char* name;
        const char* caption;
        const char* operation;
        const char* icon;
        ObjRef Controls::*mark;
        float x;
    };
    const Option options[] = {
        {"ButtonsOption", "Buttons", "selectBtns", sprite::kSteerButtons, &Controls::btn1, -230},
        {"TiltOption", "Tilt", "selectTilt", sprite::kTilt, &Controls::tilt1, 0},
        {"WheelOption", "Wheel", "selectSteering", sprite::kSteeringWheel, &Controls::steering1,
         230},
    };
    for (const Option& o : options) {
        auto& option = make_button(panel, o.name, {anchor::kTop, {200, 130}, {o.x, 160}}, "",
                                   controls, o.operation, {}, kOption);
        make_icon(option, "Icon", {anchor::kTop, {60, 60}, {0, 44}}, o.icon, kIcon);
        make_text(option, "Label", {anchor::kBottom, {190, 36}, {0, -30}}, o.caption, 26);
        auto& mark = make_pick_mark(option);
        // The touch buttons are the scheme a first run starts with.
        mark.set_active(o.mark == &Controls::btn1);
        controls.*o.mark = mark.handle();
    }
    make_text(panel, "LayoutTitle", {anchor::kTop, {680, 40}, {0, 256}}, "Layout", 26)
        .get<Text>()
        .color = kTextDim;
    auto& left = make_button(panel, "LeftHandBtn", {anchor::kTop, {240, 68}, {-140, 320}},
                             "Left hand", controls, "lefthandControl", {}, kGrey);
    hidden(make_pick_mark(left));
    auto& right = make_button(panel, "RightHandBtn", {anchor::kTop, {240, 68}, {140, 320}},
                              "Right hand", controls, "OffBtn", {}, kGrey);
    make_pick_mark(right);
    controls.leftHandBtn = left.handle();
    controls.Right_handBtn = right.handle();
    with_key(make_button(panel, "BackBtn", {anchor::kBottom, {220, 64}, {0, -42}}, "Back", controls,
                         "Back", {}, kGreen),
             Key::Escape);
    controls.settingpanel = backdrop.handle();
    game.SelectControls = backdrop.handle();
}

void build_loading(Scene& scene, GameManager& game) {
    auto& canvas = make_canvas(scene, "Loading", 30);
    // The same screen as the menu's on its way here.
    game.loadingPanel = hidden(make_loading_panel(canvas, "LoadingPanel")).handle();
}

}  // namespace

void build_panels(Scene& scene, GamePlayParts& parts) {
    build_prompts(scene, *parts.game);
    build_fade(scene, parts);
    auto& canvas = make_canvas(scene, "Panels", 20);
    build_pause(canvas, *parts.game);
    build_end_panels(canvas, *parts.game);
    build_chooser(canvas, *parts.game, *parts.controls);
    build_loading(scene, *parts.game);
}

}  // namespace vm::content
