// The menu scene's 3D showroom, its main panel, settings, quit, reward and
// loading panels, the coin balance and the coin sound. The garage, mode,
// weather and level panels are built in main_menu_panels.cpp.
//
// Layout: the canvas is 1280x720 units. The small top banners (320x50)
// take the top corners and the large ones (300x250) the bottom corners, so
// the buttons stay in the middle columns and below the top 60 units.
#include "content/main_menu_scene.h"

#include <string>

#include "content/controls_list.h"
#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "engine/audio/clip_library.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "menu/gui_manager.h"
#include "scenery/rg_rotate_around.h"
#include "services/share_btn.h"

namespace vm::content {

namespace {

using namespace menu_palette;

// The buses' paints, by bus index.
const Color kBusPaint[] = {
    {0.9f, 0.75f, 0.15f, 1},
    {0.2f, 0.5f, 0.9f, 1},
    {0.85f, 0.2f, 0.2f, 1},
    {0.25f, 0.7f, 0.35f, 1},
};

// Where the bus models stand; the garage camera orbits this point (metres).
const Vec3 kStand{0, 0, 0};

void build_bus_model(SceneObject& stand, Scene& scene, int index, const Color& paint) {
    auto& bus = stand.create_child("Bus" + std::to_string(index + 1));
    bus.transform().set_local_position({0, 0, 0});
    auto body = make_material("BusPaint" + std::to_string(index + 1), paint);
    auto glass = make_material("BusGlass", {0.2f, 0.3f, 0.4f, 1});
    auto rubber = make_material("Tyre", {0.08f, 0.08f, 0.08f, 1});
    // A city bus of about 12 m x 2.5 m x 3 m, longer for the later models.
    const float length = 10.5f + 0.5f * static_cast<float>(index);
    make_box(&bus, scene, "Body", {0, 1.8f, 0}, {2.5f, 2.8f, length}, body, false);
    make_box(&bus, scene, "Windows", {0, 2.3f, 0}, {2.56f, 0.9f, length - 1.0f}, glass, false);
    const float axle = length * 0.35f;
    int wheel = 0;
    for (float z : {-axle, axle})
        for (float x : {-1.2f, 1.2f})
            make_box(&bus, scene, "Wheel" + std::to_string(++wheel), {x, 0.5f, z},
                     {0.4f, 1.0f, 1.0f}, rubber, false);
}

void build_showroom(Scene& scene, GuiManager& gui) {
    scene.render_settings().sky =
        make_material("MenuSky", {0.3f, 0.5f, 0.85f, 1}, {0.85f, 0.9f, 0.95f, 1});
    scene.render_settings().ambient = {0.55f, 0.55f, 0.6f, 1};

    auto& sun = scene.create("Sun");
    sun.add<Light>().intensity = 1.1f;
    sun.transform().set_euler_angles({50, -30, 0});

    make_box(nullptr, scene, "Floor", {0, -0.05f, 0}, {40, 0.1f, 40},
             make_material("ShowroomFloor", {0.45f, 0.47f, 0.5f, 1}), false);

    auto& stand = scene.create("BusStand");
    stand.transform().set_position(kStand);
    for (int i = 0; i < 4; ++i) {
        build_bus_model(stand, scene, i, kBusPaint[i]);
        gui.Train.push_back(stand.child(static_cast<std::size_t>(i)).handle());
    }
    // The main panel shows the third bus; the garage shows one bus at a time.
    for (int i = 0; i < 4; ++i)
        gui.Train[i]->set_active(i == GuiManager::kMainPanelBus);

    // The fixed view behind the panels.
    auto& menu_cam = scene.create("MenuCam");
    menu_cam.add<Camera>().depth = 0;
    menu_cam.transform().set_position({7, 4, -9});
    menu_cam.transform().look_at(kStand + Vec3(0, 1.5f, 0));
}

SceneObject& build_garage_cam(Scene& scene, GuiManager& gui) {
    auto& cam = scene.create("GarageCam");
    cam.add<Camera>().depth = 1;
    cam.transform().set_euler_angles({15, 30, 0});
    auto& orbit = cam.add<scenery::RG_RotateAround>();
    orbit.target = scene.find_any("BusStand")->handle();
    orbit.distance = 13;
    orbit.xSpeed = 250;
    orbit.ySpeed = 120;
    orbit.yMinLimit = 5;
    orbit.yMaxLimit = 40;
    // 250 x 2 x 0.02 = 10 degrees a second while nobody drags.
    orbit.rotationSpeed = 2;
    gui.GarageCam = cam.handle();
    cam.set_active(false);
    return cam;
}

void build_main_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel = make_panel(canvas, "MainPanel", kClear);
    panel.get<Image>().raycast_target = false;
    gui.MainPanel = panel.handle();
    make_text(panel, "Title", {anchor::kTop, {640, 90}, {0, 130}}, "VELOMARCH", 72);

    auto& group = panel.create_child("MainMenu");
    UiRect::stretch(group);
    gui.MainMenu = group.handle();
    make_button(group, "PlayBtn", {anchor::kCenter, {300, 110}, {0, 120}}, "PLAY", gui, "play", {},
                kGreen);
    make_button(group, "SettingBtn", {anchor::kLeft, {200, 70}, {160, 0}}, "Settings", gui,
                "openSetting", {}, kGrey);
    make_button(group, "QuitBtn", {anchor::kRight, {200, 70}, {-160, 0}}, "Quit", gui, "quit", {},
                kRed);

    // The bottom row sits between the two large bottom banners (300 units each).
    const Vec2 small{120, 60};
    auto& mute = make_button(group, "MuteBtn", {anchor::kBottom, small, {-270, -60}}, "Mute", gui,
                             "soundOff", {}, kGrey);
    gui.mute = mute.handle();
    auto& sound = make_button(group, "SoundBtn", {anchor::kBottom, small, {-270, -60}}, "Sound",
                              gui, "soundOn", {}, kGrey);
    gui.sound = sound.handle();
    // Sound is on until the player switches it off.
    sound.set_active(false);
    make_button(group, "RateUsBtn", {anchor::kBottom, small, {-135, -60}}, "Rate us", gui, "rateUs",
                {}, kGrey);
    make_button(group, "PrivacyBtn", {anchor::kBottom, small, {0, -60}}, "Privacy", gui, "privacy",
                {}, kGrey);
    make_button(group, "MoreGamesBtn", {anchor::kBottom, small, {135, -60}}, "More games", gui,
                "moreGames", {}, kGrey);
    // The share behaviour sits on its own button.
    auto& share = make_image(group, "ShareBtn", {anchor::kBottom, small, {270, -60}}, kGrey);
    auto& sharer = share.add<ShareBtn>();
    share.add<Button>().on_click.add(sharer, "OnAndroidTextSharingClick");
    add_caption(share, "Share", small.y);

    group.set_active(false);
    panel.set_active(false);
}

void build_setting_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel =
        make_panel(canvas, "SettingPanel", kDialog, {anchor::kCenter, {720, 500}, {0, -25}});
    motion::add_entrance(panel, motion::pop_in());
    gui.settingPanel = panel.handle();
    make_text(panel, "Title", {anchor::kTop, {480, 56}, {0, 42}}, "Settings", 38);
    build_controls_list(panel, {anchor::kTop, {680, 280}, {0, 225}});
    auto& hint =
        make_text(panel, "Hint", {anchor::kBottom, {660, 30}, {0, -112}},
                  "Sound: the speaker on the main menu. Steering: the gear while driving.", 17);
    hint.get<Text>().color = kTextDim;
    hint.get<Text>().bold = false;
    make_button(panel, "CloseBtn", {anchor::kBottom, {200, 66}, {0, -52}}, "Close", gui,
                "closeSetting", {}, kGrey)
        .get<Button>()
        .shortcut = Key::Escape;
    panel.set_active(false);
}

void build_quit_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel = make_panel(canvas, "QuitPanel", kDialog, {anchor::kCenter, {520, 300}});
    gui.quitPanel = panel.handle();
    make_text(panel, "Question", {anchor::kTop, {480, 80}, {0, 80}}, "Quit the game?", 40);
    make_button(panel, "NoBtn", {anchor::kBottom, {180, 70}, {-110, -60}}, "No", gui, "closeQuit",
                {}, kGrey);
    make_button(panel, "YesBtn", {anchor::kBottom, {180, 70}, {110, -60}}, "Yes", gui, "quitGame",
                {}, kRed);
    panel.set_active(false);
}

void build_reward_panel(SceneObject& canvas, GuiManager& gui) {
    // Shown as the scene opens, over the hidden main panel.
    auto& panel = make_panel(canvas, "RewardPanel", kBackdrop);
    gui.RewardPanel = panel.handle();
    auto& card = make_panel(panel, "Card", kDialog, {anchor::kCenter, {560, 380}});
    make_text(card, "Title", {anchor::kTop, {520, 60}, {0, 55}}, "A gift for you", 44);
    make_text(card, "Amount", {anchor::kCenter, {520, 80}, {0, -20}},
              std::to_string(GuiManager::kRewardCoins) + " coins", 56)
        .get<Text>()
        .color = kGold;
    make_button(card, "GetCoinsBtn", {anchor::kBottom, {260, 80}, {-120, -60}}, "Get coins", gui,
                "GetCoins", {}, kGreen);
    make_button(card, "NoThanksBtn", {anchor::kBottom, {180, 64}, {140, -60}}, "Later", gui,
                "CloseRewardPanel", {}, kGrey);
}

void build_coin_bar(SceneObject& canvas, GuiManager& gui) {
    // Top centre, between the two small top banners.
    auto& bar = make_panel(canvas, "CoinBar", {0, 0, 0, 0.45f}, {anchor::kTop, {240, 50}, {0, 32}});
    bar.get<Image>().raycast_target = false;
    make_image(bar, "CoinIcon", {anchor::kLeft, {34, 34}, {30, 0}}, kGold)
        .get<Image>()
        .raycast_target = false;
    auto& coins = make_text(bar, "CoinText", {anchor::kCenter, {150, 44}, {20, 0}}, "0", 30);
    gui.coin_collect = coins.handle();
}

void build_load_panel(Scene& scene, GuiManager& gui) {
    // Its own canvas, above every other panel, until the driving scene takes over.
    auto& canvas = make_canvas(scene, "LoadCanvas", 10);
    auto& panel = make_panel(canvas, "LoadPanel", {0.02f, 0.03f, 0.06f, 1});
    gui.loadPanel = panel.handle();
    make_text(panel, "Loading", {anchor::kCenter, {600, 80}, {0, -20}}, "Loading...", 48);
    make_text(panel, "Tip", {anchor::kCenter, {600, 60}, {0, 50}},
              "Three hits and the level is lost: drive with care.", 24);
    panel.set_active(false);
}

}  // namespace

void build_main_menu(Scene& scene) {
    auto& controller = scene.create("GuiManager");
    auto& gui = controller.add<GuiManager>();

    build_showroom(scene, gui);
    SceneObject& garage_cam = build_garage_cam(scene, gui);

    auto& canvas = make_canvas(scene, "MenuCanvas");
    build_main_panel(canvas, gui);
    menu_parts::build_garage_panel(canvas, gui, garage_cam);
    menu_parts::build_mode_panel(canvas, gui);
    menu_parts::build_weather_panel(canvas, gui);
    menu_parts::build_level_panel(canvas, gui);
    build_setting_panel(canvas, gui);
    build_quit_panel(canvas, gui);
    build_coin_bar(canvas, gui);
    build_reward_panel(canvas, gui);
    build_load_panel(scene, gui);

    auto& sounds = scene.create("Sounds");
    auto& coin_sound = make_sound(sounds, "CoinsSound", clips::coin_chime());
    gui.CoinsSound = coin_sound.handle();
}

}  // namespace vm::content
