// The panels of the driving scene, each authored hidden: the start prompts,
// the fade, pause, level complete and good job, level failed, the control
// chooser, and the loading panel. Canvases stack them: prompts over the HUD,
// the fade over both, the panels over the fade, loading over everything.

#include <string>

#include "content/gameplay_parts.h"
#include "content/scene_kit.h"
#include "driving/controls.h"
#include "driving/game_manager.h"
#include "driving/player_collision.h"
#include "engine/ui/image.h"

namespace vm::content {

namespace {

const Color kPanelColour{0.08f, 0.1f, 0.16f, 0.92f};
const Color kPromptColour{0.1f, 0.12f, 0.18f, 0.85f};
const Color kGoColour{0.15f, 0.6f, 0.25f, 1};
const Color kMarkColour{1, 0.85f, 0.2f, 1};

SceneObject& hidden(SceneObject& o) {
    o.set_active(false);
    return o;
}

SceneObject& make_mark(SceneObject& option) {
    auto& mark =
        make_image(option, "Mark", {anchor::kRight, {28, 28}, {-24, 0}}, kMarkColour, "tick");
    mark.get<Image>().raycast_target = false;
    return mark;
}

void build_prompts(Scene& scene, GameManager& game) {
    auto& canvas = make_canvas(scene, "Prompts", 5);
    const Place prompt{anchor::kCenter, {380, 190}, {0, 150}};

    auto& engine_off = hidden(make_panel(canvas, "EngineOff", kPromptColour, prompt));
    make_text(engine_off, "Title", {anchor::kTop, {360, 50}, {0, 40}}, "The engine is off");
    make_button(engine_off, "StartEngineBtn", {anchor::kBottom, {260, 70}, {0, -55}},
                "Start engine", game, "StartEngine", {}, kGoColour);
    game.EngineOff = engine_off.handle();

    auto& seat_belt_on = hidden(make_panel(canvas, "SeatBeltOn", kPromptColour, prompt));
    make_text(seat_belt_on, "Title", {anchor::kTop, {360, 50}, {0, 40}}, "Fasten your seat belt");
    make_button(seat_belt_on, "SeatBeltBtn", {anchor::kBottom, {260, 70}, {0, -55}}, "Fasten", game,
                "StartBus", {}, kGoColour);
    game.SeatBeltOn = seat_belt_on.handle();

    // Indicators along the top edge, between the top banners' corners.
    auto& engine_on = hidden(make_image(canvas, "EngineOn", {anchor::kTop, {60, 60}, {-40, 45}},
                                        {0.2f, 0.9f, 0.3f, 1}, "engine_on"));
    engine_on.get<Image>().raycast_target = false;
    game.EngineOn = engine_on.handle();
    auto& belt = hidden(make_image(canvas, "SeatBeltOff", {anchor::kTop, {60, 60}, {40, 45}},
                                   {0.2f, 0.9f, 0.3f, 1}, "seat_belt"));
    belt.get<Image>().raycast_target = false;
    game.SeatBeltOff = belt.handle();
}

void build_fade(Scene& scene, GamePlayParts& parts) {
    auto& canvas = make_canvas(scene, "Fade", 10);
    // The fade takes the pointer: nothing under it can be pressed while a
    // level ends.
    auto& fade = hidden(make_panel(canvas, "FadePanel", {0, 0, 0, 0.6f}));
    auto& cut = hidden(make_panel(canvas, "FadeImage", {0, 0, 0, 0.35f}));
    cut.get<Image>().raycast_target = false;
    for (PlayerCollision* c : parts.collisions) {
        c->fadepanel = fade.handle();
        c->fadeImage = cut.handle();
    }
}

void build_pause(SceneObject& canvas, GameManager& game) {
    // A dimmed backdrop over the whole screen keeps the HUD from being
    // pressed while the bus is out of play.
    auto& pause = hidden(make_panel(canvas, "PauseMenu", {0, 0, 0, 0.45f}));
    auto& dialog =
        make_panel(pause, "Dialog", kPanelColour, Place{anchor::kCenter, {480, 420}, {0, 0}});
    make_text(dialog, "Title", {anchor::kTop, {440, 60}, {0, 50}}, "Paused", 40);
    make_button(dialog, "ResumeBtn", {anchor::kCenter, {300, 70}, {0, -40}}, "Resume", game,
                "OnResumeClick", {}, kGoColour);
    make_button(dialog, "RestartBtn", {anchor::kCenter, {300, 70}, {0, 50}}, "Restart", game,
                "OnRestartClick");
    make_button(dialog, "HomeBtn", {anchor::kCenter, {300, 70}, {0, 140}}, "Menu", game,
                "OnHomeClick");
    game.pauseMenu = pause.handle();
}

void build_end_panels(SceneObject& canvas, GameManager& game) {
    // Below the centre, so that the good-job panel above it covers none of its buttons.
    auto& complete = hidden(make_panel(canvas, "LevelComplete", kPanelColour,
                                       Place{anchor::kCenter, {560, 360}, {0, 80}}));
    make_text(complete, "Title", {anchor::kTop, {520, 60}, {0, 50}}, "Level complete", 40);
    make_text(complete, "Coins", {anchor::kTop, {520, 40}, {0, 110}}, "+300 coins", 28);
    make_button(complete, "RestartBtn", {anchor::kBottom, {220, 70}, {-130, -70}}, "Restart", game,
                "OnRestartClick");
    // Next and home share a place: the last level swaps one for the other.
    auto& next = make_button(complete, "NextBtn", {anchor::kBottom, {220, 70}, {130, -70}}, "Next",
                             game, "OnNextClick", {}, kGoColour);
    auto& home = hidden(make_button(complete, "HomeBtn", {anchor::kBottom, {220, 70}, {130, -70}},
                                    "Menu", game, "OnHomeClick", {}, kGoColour));
    game.levelCompleteMenu = complete.handle();
    game.NextBtn = next.handle();
    game.HomeBtn = home.handle();

    auto& good_job = hidden(make_panel(canvas, "GoodJob", {0.95f, 0.75f, 0.1f, 0.95f},
                                       Place{anchor::kTop, {420, 100}, {0, 70}}));
    good_job.get<Image>().raycast_target = false;
    make_text(good_job, "Text", {anchor::kCenter, {400, 80}}, "Good job!", 44);
    game.goodJobMenu = good_job.handle();

    auto& fail = hidden(
        make_panel(canvas, "LevelFail", kPanelColour, Place{anchor::kCenter, {560, 360}, {0, 40}}));
    make_text(fail, "Title", {anchor::kTop, {520, 60}, {0, 50}}, "Level failed", 40);
    make_text(fail, "Reason", {anchor::kTop, {520, 40}, {0, 110}}, "Three hits", 28);
    make_button(fail, "RestartBtn", {anchor::kBottom, {220, 70}, {-130, -70}}, "Retry", game,
                "OnRestartClick", {}, kGoColour);
    make_button(fail, "HomeBtn", {anchor::kBottom, {220, 70}, {130, -70}}, "Menu", game,
                "OnHomeClick");
    game.levelFailMenu = fail.handle();
}

// The control chooser: the level flow shows it on level 3, the HUD's
// settings button at any time, and its back button closes it.
void build_chooser(SceneObject& canvas, GameManager& game, Controls& controls) {
    auto& panel = hidden(make_panel(canvas, "SelectControls", kPanelColour,
                                    Place{anchor::kCenter, {720, 470}, {0, 0}}));
    make_text(panel, "Title", {anchor::kTop, {680, 60}, {0, 45}}, "Controls", 40);
    struct Option {
        const char* name;
        const char* caption;
        const char* operation;
        ObjRef Controls::*mark;
        float x;
    };
    const Option options[] = {
        {"ButtonsOption", "Buttons", "selectBtns", &Controls::btn1, -230},
        {"TiltOption", "Tilt", "selectTilt", &Controls::tilt1, 0},
        {"WheelOption", "Wheel", "selectSteering", &Controls::steering1, 230},
    };
    for (const Option& o : options) {
        auto& option = make_button(panel, o.name, {anchor::kTop, {200, 80}, {o.x, 150}}, o.caption,
                                   controls, o.operation);
        auto& mark = make_mark(option);
        // The touch buttons are the scheme a first run starts with.
        mark.set_active(o.mark == &Controls::btn1);
        controls.*o.mark = mark.handle();
    }
    make_text(panel, "LayoutTitle", {anchor::kTop, {680, 40}, {0, 240}}, "Layout", 28);
    auto& left = make_button(panel, "LeftHandBtn", {anchor::kTop, {240, 70}, {-140, 300}},
                             "Left hand", controls, "lefthandControl");
    hidden(make_mark(left));
    auto& right = make_button(panel, "RightHandBtn", {anchor::kTop, {240, 70}, {140, 300}},
                              "Right hand", controls, "OffBtn");
    make_mark(right);
    controls.leftHandBtn = left.handle();
    controls.Right_handBtn = right.handle();
    make_button(panel, "BackBtn", {anchor::kBottom, {220, 64}, {0, -50}}, "Back", controls, "Back",
                {}, kGoColour);
    controls.settingpanel = panel.handle();
    game.SelectControls = panel.handle();
}

void build_loading(Scene& scene, GameManager& game) {
    auto& canvas = make_canvas(scene, "Loading", 30);
    auto& loading = hidden(make_panel(canvas, "LoadingPanel", {0.05f, 0.05f, 0.08f, 1}));
    make_text(loading, "Text", {anchor::kCenter, {400, 60}}, "Loading...", 40);
    game.loadingPanel = loading.handle();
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
