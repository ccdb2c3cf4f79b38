// The menu panels that lead from the garage to a level: the garage's
// buttons and cards, the mode and weather panels, the level panel.
#include <string>
#include <tuple>

#include "content/bus_card.h"
#include "content/bus_table.h"
#include "content/main_menu_scene.h"
#include "content/menu_palette.h"
#include "content/menu_pictures.h"
#include "content/pick_marks.h"
#include "content/scene_kit.h"
#include "content/ui_motion.h"
#include "content/ui_sprites.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "menu/gui_manager.h"
#include "scenery/rg_rotate_around.h"

namespace vm::content::menu_parts {

namespace {

using namespace menu_palette;

// A row of the card: the caption from its left end, the value to its right
// end, and a bar under both filled to the value's rating.
void build_card_row(SceneObject& card, const std::string& name, float top, const char* caption,
                    const std::string& value, float rating) {
    constexpr float kWidth = 300;
    auto& row = card.create_child(name);
    UiRect::place(row, anchor::kTop, {kWidth, 44}, {0, top});
    auto& words = make_text(row, "Caption", {anchor::kTopLeft, {150, 24}, {75, 10}}, caption, 18);
    words.get<Text>().align = TextAlign::Left;
    words.get<Text>().color = kTextDim;
    make_text(row, "Value", {anchor::kTopRight, {150, 24}, {-75, 10}}, value, 20)
        .get<Text>()
        .align = TextAlign::Right;
    auto& track = make_image(row, "Bar", {anchor::kBottom, {kWidth, 8}, {0, -6}}, kBarTrack);
    track.get<Image>().raycast_target = false;
    const float filled = kWidth * rating;
    auto& fill = make_image(track, "Fill", {anchor::kLeft, {filled, 8}, {filled / 2, 0}}, kGold);
    fill.get<Image>().raycast_target = false;
}

// The card of bus `index`: what its entry and the vehicle package say of it.
SceneObject& build_bus_card(SceneObject& panel, int index, const BusCard& card) {
    // The rows keep the card's rounding clear at both ends.
    auto& o = make_panel(panel, "BusSpec" + std::to_string(index + 1), kCard,
                         {anchor::kTopRight, {360, 330}, {-210, 285}});
    o.get<Image>().raycast_target = false;
    make_text(o, "Name", {anchor::kTop, {320, 40}, {0, 30}}, card.name, 32);
    make_text(o, "Kind", {anchor::kTop, {320, 26}, {0, 62}}, card.kind, 22).get<Text>().color =
        kGold;
    build_card_row(o, "TopSpeed", 115, "Top speed", card.top_speed, card.speed_rating);
    build_card_row(o, "PullAway", 170, "0-50 km/h", card.pull_away, card.pull_away_rating);
    build_card_row(o, "Turning", 225, "Turning circle", card.turning_circle, card.turning_rating);
    build_card_row(o, "Capacity", 280, "Passengers", card.capacity, card.capacity_rating);
    return o;
}

SceneObject& hidden(SceneObject& o) {
    o.set_active(false);
    return o;
}

// A backdrop that shows the 3D view through it and lets the pointer pass.
SceneObject& see_through_panel(SceneObject& canvas, std::string name) {
    auto& panel = make_panel(canvas, std::move(name), kClear);
    panel.get<Image>().raycast_target = false;
    return panel;
}

struct Option {
    const char* caption;
    const char* picture;  // menu_pictures.h
};

// Every option of a panel calls the same handler: a picture over its
// caption. The glow behind the row prompts a pick and never takes the pointer;
// the option picked shows the pick mark (`picks`).
void build_options(SceneObject& panel, GuiManager& gui, const char* handler,
                   std::initializer_list<Option> options, ObjRef& glow, PickMarks& picks) {
    const float width = 270;
    const float height = 250;
    const float gap = 40;
    const float row = static_cast<float>(options.size()) * (width + gap) - gap;
    // A gold frame round the row, breathing, over a faint gold wash.
    auto& halo =
        make_panel(panel, "Glow", kGlow, {anchor::kCenter, {row + 44, height + 44}, {0, 10}});
    auto& frame = halo.get<Image>();
    frame.raycast_target = false;
    frame.shadow = false;
    frame.shade = 0;
    frame.outline = kGold;
    frame.outline_width = 5;
    halo.add<Animator>().set_clip("Breathe", motion::breathe());
    halo.get<Animator>().entry_state = "Breathe";
    glow = halo.handle();
    float x = -row / 2 + width / 2;
    int n = 0;
    for (const Option& option : options) {
        auto& button =
            make_button(panel, "Option" + std::to_string(++n),
                        {anchor::kCenter, {width, height}, {x, 10}}, "", gui, handler, {}, kOption);
        make_icon(button, "Picture", {anchor::kTop, {width - 24, 170}, {0, 97}}, option.picture);
        make_text(button, "Label", {anchor::kBottom, {width - 20, 50}, {0, -34}}, option.caption,
                  30);
        button.get<Button>().on_click.add(picks, "Pick", n - 1);
        picks.marks.push_back(hidden(make_pick_mark(button)).handle());
        x += width + gap;
    }
}

// Back at the bottom-left and continue at the bottom-right, inside the
// columns the large bottom banners leave free.
// Escape goes back, Enter goes on.
SceneObject& build_back(SceneObject& panel, GuiManager& gui, const char* handler) {
    auto& button = make_button(panel, "BackBtn", {anchor::kBottom, {200, 70}, {-200, -70}}, "Back",
                               gui, handler, {}, kGrey);
    button.get<Button>().shortcut = Key::Escape;
    return button;
}
SceneObject& build_continue(SceneObject& panel, GuiManager& gui, const char* caption,
                            const char* handler) {
    auto& button = make_button(panel, "ContinueBtn", {anchor::kBottom, {240, 70}, {200, -70}},
                               caption, gui, handler, {}, kGreen);
    button.get<Button>().shortcut = Key::Enter;
    // Hidden until a pick is made.
    button.set_active(false);
    return button;
}

}  // namespace

void build_garage_panel(SceneObject& canvas, GuiManager& gui, SceneObject& garage_cam) {
    auto& panel = see_through_panel(canvas, "TrainPanel");
    gui.TrainPanel = panel.handle();

    // Dragging over the middle of the screen orbits the garage camera. It is
    // built first so that every button lies above it.
    auto& orbit = garage_cam.get<scenery::RG_RotateAround>();
    auto& touch = make_image(panel, "TouchArea", {anchor::kCenter, {760, 420}, {0, -20}}, kClear);
    auto& events = touch.add<PointerEvents>();
    events.on_enter.add(orbit, "touchEntr");
    events.on_exit.add(orbit, "touchLeft");

    make_text(panel, "Title", {anchor::kTop, {500, 50}, {0, 135}}, "Garage", 40);
    make_button(panel, "BackBtn", {anchor::kTopLeft, {160, 64}, {110, 150}}, "Back", gui,
                "closeTrainPanel", {}, kGrey)
        .get<Button>()
        .shortcut = Key::Escape;
    // The arrows flank the select button, clear of the card and the banners.
    // The arrow sprites are round buttons themselves, in the image's colour;
    // rounded as they are, so that the keyboard's focus ring goes round them.
    for (const auto& [name, offset, arrow, handler] :
         {std::tuple{"PreviousBtn", -250.0f, sprite::kArrowLeft, "previousTrain"},
          std::tuple{"NextBtn", 250.0f, sprite::kArrowRight, "nextTrain"}}) {
        auto& button =
            make_image(panel, name, {anchor::kBottom, {96, 96}, {offset, -72}}, kOption, arrow);
        button.get<Image>().rounding = 48;
        button.add<Button>().on_click.add(gui, handler);
    }

    // The card of the bus on show, at the right under the small top-right banner.
    const auto& buses = BusTable::shipped().buses;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        auto& card = build_bus_card(panel, static_cast<int>(i), bus_card(buses[i]));
        card.set_active(i == 0);
        gui.BusSpecs.push_back(card.handle());
    }

    auto& price = make_panel(panel, "PriceTag", kCard, {anchor::kBottom, {280, 56}, {0, -170}});
    price.get<Image>().raycast_target = false;
    make_text(price, "Caption", {anchor::kLeft, {90, 50}, {62, 0}}, "Price", 24);
    make_icon(price, "Coin", {anchor::kLeft, {32, 32}, {134, 0}}, sprite::kCoin, kGold);
    auto& price_text = make_text(price, "Text1", {anchor::kRight, {110, 50}, {-68, 0}}, "0", 30);
    gui.Text1 = price_text.handle();

    // Select, buy and first-bus buttons share one place: one shows at a time.
    const Place action{anchor::kBottom, {280, 80}, {0, -80}};
    auto& select =
        make_button(panel, "SelectBtn", action, "Select", gui, "selectTrain", {}, kGreen);
    select.get<Button>().shortcut = Key::Enter;
    select.set_active(false);
    gui.selectBtn = select.handle();
    auto& buy = make_button(panel, "PurchaseBtn", action, "Buy", gui, "purchaseTrain", {}, kOrange);
    buy.set_active(false);
    gui.purchaseBtn = buy.handle();
    auto& first =
        make_button(panel, "UnlockFirstTrain", action, "Unlock", gui, "SelectFirst", {}, kGreen);
    first.get<Button>().shortcut = Key::Enter;
    gui.unlockFirstTrain = first.handle();

    // Above the price, clear of the buttons; it takes no pointer.
    auto& warning =
        make_panel(panel, "PurchaseWarning", kRed, {anchor::kBottom, {420, 56}, {0, -240}});
    warning.get<Image>().raycast_target = false;
    motion::add_entrance(warning, motion::pop_in());
    make_text(warning, "Text", {anchor::kCenter, {400, 50}, {0, 0}}, "Not enough coins", 28);
    warning.set_active(false);
    gui.purchaseWarning = warning.handle();

    panel.set_active(false);
}

void build_mode_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel = make_panel(canvas, "ModePanel", kBackdrop);
    gui.ModePanel = panel.handle();
    make_text(panel, "Title", {anchor::kTop, {600, 60}, {0, 140}}, "Choose a mode", 44);
    auto& picks = panel.add<PickMarks>();
    build_options(panel, gui, "SelectMode",
                  {{"City route", picture::kCityRoute},
                   {"Free ride", picture::kFreeRide},
                   {"Rush hour", picture::kRushHour}},
                  gui.modesglow, picks);
    build_back(panel, gui, "closeModePanel");
    gui.ModeSelectBtn = build_continue(panel, gui, "Continue", "openModeWeatherPanel").handle();
    picks.shown_with = gui.ModeSelectBtn;
    panel.set_active(false);
}

void build_weather_panel(SceneObject& canvas, GuiManager& gui) {
    auto& panel = make_panel(canvas, "ModeWeatherPanel", kBackdrop);
    gui.ModeWeatherPanel = panel.handle();
    make_text(panel, "Title", {anchor::kTop, {600, 60}, {0, 140}}, "Choose the weather", 44);
    auto& picks = panel.add<PickMarks>();
    build_options(
        panel, gui, "Selectweather",
        {{"Sunny", picture::kSunny}, {"Rain", picture::kRain}, {"Night", picture::kNight}},
        gui.modesWeatherGlow, picks);
    build_back(panel, gui, "closeModeWeatherPanel");
    gui.ModeWeatherSelectBtn = build_continue(panel, gui, "Continue", "openLevelPanel").handle();
    picks.shown_with = gui.ModeWeatherSelectBtn;
    panel.set_active(false);
}

void build_level_panel(SceneObject& canvas, GuiManager& gui) {
    constexpr int kLevels = 50;
    constexpr int kColumns = 10;
    constexpr float kCell = 105;  // grid pitch, canvas units
    constexpr float kRowPitch = 82;
    const Vec2 button_size{88, 66};

    auto& panel = make_panel(canvas, "LevelPanel", kBackdrop);
    gui.LevelPanel = panel.handle();
    // Above the grid's first row (from y = 147), clear of it.
    make_text(panel, "Title", {anchor::kTop, {600, 50}, {0, 104}}, "Choose a level", 40);

    auto cell = [&](int index) {
        const int column = index % kColumns;
        const int row = index / kColumns;
        return Vec2{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCell,
                    -180 + static_cast<float>(row) * kRowPitch};
    };
    auto& grid = panel.create_child("Levels");
    UiRect::stretch(grid);
    auto& picks = panel.add<PickMarks>();
    // An open level is a bright button with its number; a closed one a dark
    // tile with a padlock, where its button will be once it opens.
    for (int i = 0; i < kLevels; ++i) {
        auto& button = make_button(grid, "Level" + std::to_string(i + 1),
                                   {anchor::kCenter, button_size, cell(i)}, "", gui, "selectLevel",
                                   i + 1, kOption);
        make_text(button, "Number", {anchor::kCenter, button_size, {0, -2}}, std::to_string(i + 1),
                  32);
        button.get<Button>().on_click.add(picks, "Pick", i);
        picks.marks.push_back(hidden(make_pick_mark(button)).handle());
        gui.levels.push_back(button.handle());
    }
    auto& locks = panel.create_child("Locks");
    UiRect::stretch(locks);
    for (int i = 1; i < kLevels; ++i) {
        auto& lock = make_panel(locks, "Lock" + std::to_string(i + 1), kLock,
                                {anchor::kCenter, button_size, cell(i)});
        lock.get<Image>().raycast_target = false;
        make_icon(lock, "Padlock", {anchor::kCenter, {34, 34}, {-14, 0}}, sprite::kLock, kTextDim);
        make_text(lock, "Number", {anchor::kCenter, {40, 30}, {20, 2}}, std::to_string(i + 1), 20)
            .get<Text>()
            .color = kTextDim;
        gui.locks.push_back(lock.handle());
    }
    // Until the menu opens them, every level after the first is closed.
    for (int i = 1; i < kLevels; ++i)
        gui.levels[i]->set_active(false);

    build_back(panel, gui, "closeLevelPanel");
    auto& start = make_button(panel, "StartBtn", {anchor::kBottom, {240, 70}, {200, -70}}, "Start",
                              gui, "loadSelectedLevel", {}, kGreen);
    start.get<Button>().shortcut = Key::Enter;
    start.set_active(false);
    gui.levelselectedBtn = start.handle();
    picks.shown_with = gui.levelselectedBtn;
    panel.set_active(false);
}

}  // namespace vm::content::menu_parts
