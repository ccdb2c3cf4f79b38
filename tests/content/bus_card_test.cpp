// The garage's cards and models and the driving scene's buses all come from
// the bus table: what the card says is what the vehicle package makes of the
// entry, and the bus on show at index i is the bus driven at index i.
#include "content/bus_card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/bus_tuning.h"
#include "content/gameplay_scene.h"
#include "content/main_menu_scene.h"
#include "driving/level_manager.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/volume.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "menu/gui_manager.h"

namespace vm::content {
namespace {

const std::vector<BusData>& buses() {
    return BusTable::shipped().buses;
}

// A missing path yields a marker such as "(no TopSpeed/Value)" rather than a null dereference, so
// the failed comparison names the path that was not found.
std::string text_at(SceneObject& card, const char* path) {
    SceneObject* o = card.find_path(path);
    return o ? o->get<Text>().text : "(no " + std::string(path) + ")";
}

TEST(BusCardTest, TheCardQuotesWhatTheVehiclePackageMakesOfTheEntry) {
    for (const BusData& bus : buses()) {
        SCOPED_TRACE(bus.name);
        const BusCard card = bus_card(bus);
        // The figures are worked out from the same table entry, through vehicle_tuning, so the
        // expected strings follow the table instead of being written out by hand.
        const DriveFigures f = drive_figures(vehicle_tuning(bus), bus.handling.mass);
        // The figure is in m/s and the card in km/h: 25 m/s times 3.6 gives "90 km/h".
        EXPECT_EQ(card.top_speed, std::to_string(std::lround(f.top_speed * 3.6f)) + " km/h");
        // Compared as a number, since stof stops after the digits and ignores any unit. Rounding
        // is to tenths: 12.34 becomes 123.4, then 123, then 12.3.
        EXPECT_EQ(std::stof(card.pull_away), std::round(f.seconds_to_50 * 10) / 10);
        EXPECT_EQ(card.turning_circle, std::to_string(std::lround(f.turning_circle)) + " m");
        EXPECT_EQ(card.capacity, std::to_string(bus.seats + bus.standing) + " (" +
                                     std::to_string(bus.seats) + " seated)");
        // Every bus's engine is strong enough to reach its governed speed.
        EXPECT_NEAR(f.top_speed * 3.6f, bus.handling.top_speed, 2);
        for (float r : {card.speed_rating, card.pull_away_rating, card.turning_rating,
                        card.capacity_rating}) {
            // Both bounds are strict, so no bus may sit at an empty or a full rating.
            EXPECT_GT(r, 0);
            EXPECT_LT(r, 1);
        }
    }
    // The ratings order the buses as the figures do.
    EXPECT_GT(bus_card(buses()[3]).speed_rating, bus_card(buses()[0]).speed_rating);
    // Bus 0 must beat bus 3 here, the reverse of the speed check, so ratings that simply rose with
    // the index would fail.
    EXPECT_GT(bus_card(buses()[0]).pull_away_rating, bus_card(buses()[3]).pull_away_rating);
    EXPECT_GT(bus_card(buses()[0]).turning_rating, bus_card(buses()[3]).turning_rating);
}

TEST(BusCardTest, TheBusOnShowIsTheBusDriven) {
    // Both scenes are built directly and no frame is run, so what is compared is what the builders
    // lay down.
    Scene menu{"MainMenu", nullptr};
    build_main_menu(menu);
    GuiManager& gui = menu.find_path("/GuiManager")->get<GuiManager>();
    Scene driving{"GamePlay", nullptr};
    build_gameplay_scene(driving);
    LevelManager& levels = driving.find_path("/GameManagers")->get<LevelManager>();

    // Asserted rather than expected, because the loop indexes all three lists up to 3.
    ASSERT_EQ(gui.Train.size(), 4);
    ASSERT_EQ(gui.BusSpecs.size(), 4);
    ASSERT_EQ(levels.players.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const BusData& bus = buses()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(bus.name);
        SceneObject& shown = *gui.Train[i];
        SceneObject& driven = *levels.players[i];
        EXPECT_EQ(shown.name(), bus.name);
        EXPECT_EQ(driven.name(), bus.name);
        // Both models must keep their paint at the same path, which lets one check hold the garage
        // bus and the driven bus to the same livery entry.
        for (SceneObject* model : {&shown, &driven}) {
            SceneObject* paint = model->find_path("Shell/Body");
            ASSERT_NE(paint, nullptr);
            EXPECT_EQ(paint->get<MeshRenderer>().material->color, bus.livery.body);
        }
        // Mass, power and length are checked on the driven bus only, each against the value its
        // table entry gives.
        EXPECT_FLOAT_EQ(driven.get<RigidBody>().mass, bus.handling.mass);
        EXPECT_FLOAT_EQ(driven.get<VehicleController>().tuning.max_power,
                        vehicle_tuning(bus).max_power);
        EXPECT_FLOAT_EQ(driven.get<BoxVolume>().size.z, bus.body.length);

        const BusCard card = bus_card(bus);
        // The panel at index i must quote the card of bus i, which ties the garage's text to the
        // model shown beside it in the lists.
        SceneObject& spec = *gui.BusSpecs[i];
        EXPECT_EQ(text_at(spec, "Name"), card.name);
        EXPECT_EQ(text_at(spec, "Kind"), card.kind);
        EXPECT_EQ(text_at(spec, "TopSpeed/Value"), card.top_speed);
        EXPECT_EQ(text_at(spec, "PullAway/Value"), card.pull_away);
        EXPECT_EQ(text_at(spec, "Turning/Value"), card.turning_circle);
        EXPECT_EQ(text_at(spec, "Capacity/Value"), card.capacity);
    }
}

}  // namespace
}  // namespace vm::content
