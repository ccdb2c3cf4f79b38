// The menu scene's main panel, settings, quit, reward and loading panels,
// the coin balance and the coin sound. The 3D view is built in
// main_menu_showroom.cpp; the garage, mode, weather and level panels in
// main_menu_panels.cpp.
//
// Layout: the canvas is 1280x720 units. The small top banners (320x50)
// take the top corners and the large ones (300x250) the bottom corners, so
// the buttons stay in the middle columns and below the top 60 units.
#include "content/main_menu_scene.h"

#include <string>

#include "content/controls_list.h"
#include "content/menu_palette.h"
#include "content/scene_kit.h"
#include "content/store_notice.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "engine/anim/animator.h"
#include "engine/audio/clip_library.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "menu/gui_manager.h"
#include "services/share_btn.h"

namespace vm::content {

namespace {

using namespace menu_palette;

void build_main_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel = make_panel(canvas, "MainPanel", kClear);
    panel.get<Image>().raycast_target = false;
    gui.MainPanel = panel.handle();
    // Under the coin bar and above the bus on its turntable (it stood on the roof).
    make_text(panel, "Title", {anchor::kTop, {640, 90}, {0, 118}}, "VELOMARCH", 72);

    auto& group = panel.create_child("MainMenu");
    UiRect::stretch(group);
    gui.MainMenu = group.handle();
    // Enter plays; Escape (a phone's back button) asks whether to quit.
    make_button(group, "PlayBtn", {anchor::kCenter, {300, 110}, {0, 165}}, "PLAY", gui, "play", {},
                kGreen)
        .get<Button>()
        .shortcut = Key::Enter;
    make_button(group, "SettingBtn", {anchor::kLeft, {200, 70}, {160, 0}}, "Settings", gui,
                "openSetting", {}, kGrey);
    make_button(group, "QuitBtn", {anchor::kRight, {200, 70}, {-160, 0}}, "Quit", gui, "quit", {},
                kRed)
        .get<Button>()
        .shortcut = Key::Escape;

    // The bottom row sits between the two large bottom banners (300 units
    // each): the sound switch and the share button as icons, the pages as words.
    const Vec2 small{150, 60};
    const Vec2 round{64, 64};
    constexpr float kPage = 162;  // from one page button's centre to the next
    constexpr float kIcon = 290;  // the icons' centres from the middle
    auto& mute = make_icon_button(group, "MuteBtn", {anchor::kBottom, round, {-kIcon, -58}},
                                  sprite::kSoundOn, gui, "soundOff", kGrey);
    gui.mute = mute.handle();
    auto& sound = make_icon_button(group, "SoundBtn", {anchor::kBottom, round, {-kIcon, -58}},
                                   sprite::kSoundOff, gui, "soundOn", kGrey);
    gui.sound = sound.handle();
    // Sound is on until the player switches it off.
    sound.set_active(false);
    // One size of words for the three, so that the longest fits on one line.
    for (auto& page : {&make_button(group, "RateUsBtn", {anchor::kBottom, small, {-kPage, -60}},
                                    "Rate us", gui, "rateUs", {}, kGrey),
                       &make_button(group, "PrivacyBtn", {anchor::kBottom, small, {0, -60}},
                                    "Privacy", gui, "privacy", {}, kGrey),
                       &make_button(group, "MoreGamesBtn", {anchor::kBottom, small, {kPage, -60}},
                                    "More games", gui, "moreGames", {}, kGrey)})
        page->find_child("Label")->get<Text>().font_size = 20;
    // The share behaviour sits on its own button.
    auto& share = make_image(group, "ShareBtn", {anchor::kBottom, round, {kIcon, -58}}, kGrey);
    auto& sharer = share.add<ShareBtn>();
    share.add<Button>().on_click.add(sharer, "OnAndroidTextSharingClick");
    style_as_button(share, round.y);
    share.get<Image>().rounding = round.y / 2;
    make_icon(share, "Icon", {anchor::kCenter, round * 0.58f}, sprite::kShare);

    group.set_active(false);
    panel.set_active(false);
}

void build_setting_panel(SceneObject& canvas, GuiManager& gui) {
    // Between the columns of the large bottom-right banner that opening it
    // brings (from x = 980) and its twin on the left, clear of both.
    auto& panel =
        make_panel(canvas, "SettingPanel", kDialog, {anchor::kCenter, {670, 500}, {0, -25}});
    motion::add_entrance(panel, motion::pop_in());
    gui.settingPanel = panel.handle();
    make_text(panel, "Title", {anchor::kTop, {480, 56}, {0, 42}}, "Settings", 38);
    // The words keep the panel's rounding clear at both sides.
    build_controls_list(panel, {anchor::kTop, {614, 280}, {0, 225}});
    auto& hint =
        make_text(panel, "Hint", {anchor::kBottom, {614, 30}, {0, -112}},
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
    motion::add_entrance(panel, motion::pop_in());
    gui.quitPanel = panel.handle();
    make_text(panel, "Question", {anchor::kTop, {480, 80}, {0, 80}}, "Quit the game?", 40);
    make_button(panel, "NoBtn", {anchor::kBottom, {180, 70}, {-110, -60}}, "No", gui, "closeQuit",
                {}, kGrey)
        .get<Button>()
        .shortcut = Key::Escape;
    make_button(panel, "YesBtn", {anchor::kBottom, {180, 70}, {110, -60}}, "Yes", gui, "quitGame",
                {}, kRed);
    panel.set_active(false);
}

void build_reward_panel(SceneObject& canvas, GuiManager& gui) {
    // Shown as the scene opens, over the hidden main panel.
    auto& panel = make_panel(canvas, "RewardPanel", kBackdrop);
    gui.RewardPanel = panel.handle();
    auto& card = make_panel(panel, "Card", kDialog, {anchor::kCenter, {560, 380}});
    motion::add_entrance(card, motion::pop_in());
    make_text(card, "Title", {anchor::kTop, {520, 60}, {0, 55}}, "A gift for you", 44);
    make_icon(card, "Coins", {anchor::kCenter, {64, 64}, {-150, -20}}, sprite::kCoin, kGold);
    make_text(card, "Amount", {anchor::kCenter, {400, 80}, {40, -20}},
              std::to_string(GuiManager::kRewardCoins) + " coins", 56)
        .get<Text>()
        .color = kGold;
    make_button(card, "GetCoinsBtn", {anchor::kBottom, {260, 80}, {-120, -60}}, "Get coins", gui,
                "GetCoins", {}, kGreen)
        .get<Button>()
        .shortcut = Key::Enter;
    make_button(card, "NoThanksBtn", {anchor::kBottom, {180, 64}, {140, -60}}, "Later", gui,
                "CloseRewardPanel", {}, kGrey)
        .get<Button>()
        .shortcut = Key::Escape;
}

void build_coin_bar(SceneObject& canvas, GuiManager& gui) {
    // Top centre, between the two small top banners: a chip like the HUD's
    // counters, the coin at its left end and the balance in gold.
    auto& bar = make_chip(canvas, "CoinBar", {anchor::kTop, {240, 50}, {0, 32}});
    make_icon(bar, "CoinIcon", {anchor::kLeft, {38, 38}, {30, 0}}, sprite::kCoin, kGold);
    auto& coins = make_text(bar, "CoinText", {anchor::kCenter, {150, 44}, {18, 0}}, "0", 30);
    coins.get<Text>().color = kGold;
    gui.coin_collect = coins.handle();
}

void build_load_panel(Scene& scene, GuiManager& gui) {
    // Its own canvas, above every other panel, until the driving scene takes over.
    auto& canvas = make_canvas(scene, "LoadCanvas", 10);
    auto& panel = make_loading_panel(canvas, "LoadPanel");
    gui.loadPanel = panel.handle();
    panel.set_active(false);
}

}  // namespace

void build_main_menu(Scene& scene) {
    auto& controller = scene.create("GuiManager");
    auto& gui = controller.add<GuiManager>();

    menu_parts::build_showroom(scene, gui);
    SceneObject& garage_cam = menu_parts::build_garage_cam(scene, gui);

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
    build_store_notice(scene);

    auto& sounds = scene.create("Sounds");
    auto& coin_sound = make_sound(sounds, "CoinsSound", clips::coin_chime());
    gui.CoinsSound = coin_sound.handle();
}

}  // namespace vm::content
