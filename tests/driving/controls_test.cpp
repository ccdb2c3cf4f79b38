/*
 * Checks how the steering choice travels between the store, the vehicle controller's input scheme,
 * the on-screen objects and the three static flags. At scene start the stored keys decide the
 * scheme; a choice made in the panel writes the keys, informs the vehicle and swaps the objects.
 * The flags and the input scheme are shared by the whole process, so tests set them before loading
 * the scene wherever the starting value matters. The remaining tests cover the hand layout marks,
 * closing the panel and a choice that fails halfway.
 */
#include "driving/controls.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "driving/driving_fixture.h"

namespace vm {
namespace {

struct ControlsTest : test::DrivingTest {
    // Which of the three schemes' objects are shown: "b", "t", "s" for each
    // shown pair, in that order; "?" when a pair is split.
    std::string shown_schemes() {
        Controls& c = controls();
        std::string out;
        auto pair = [&](const ObjRef& a, const ObjRef& b, const char* name) {
            if (shown(a) != shown(b))
                out += "?";
            else if (shown(a))
                out += name;
        };
        pair(c.btn, c.btn1, "b");
        pair(c.tilt, c.tilt1, "t");
        pair(c.steering, c.steering1, "s");
        return out;
    }
    // Uses the same letters in the same order as shown_schemes(), so the two can be compared with
    // one expected string. More than one letter means that several flags are set at once.
    std::string flags() {
        return std::string(Controls::btnsbool ? "b" : "") + (Controls::tiltbool ? "t" : "") +
               (Controls::steeringbool ? "s" : "");
    }
    // Keeps a missing key apart from a stored 0, which get_int() alone would not show; the start
    // treats the two differently.
    std::optional<std::int32_t> key(const char* k) {
        if (!store.has_key(k)) return std::nullopt;
        return store.get_int(k);
    }
};

// One start of the scene: the keys stored beforehand, then the keys, scheme, objects and flags
// expected after it. An empty optional means that the key must still be missing.
struct StartCase {
    const char* name;
    std::map<std::string, std::int32_t> stored;
    // Expected after the start:
    std::optional<std::int32_t> btns, tilt, steering;
    InputScheme scheme;
    const char* objects;
    const char* flags;
};

TEST_F(ControlsTest, TheSceneStartAppliesTheStoredSchemeTiltFirstThenButtonsThenWheel) {
    // Only the value 1 counts as chosen, so 2 and -1 are ignored and then overwritten with 0 once
    // buttons win. With no key at all the start stores btns = 1. One key of any value, such as
    // steering = 7, is enough to prevent that: the store stays as it is and the button objects are
    // shown with no flag set.
    const StartCase cases[] = {
        {"empty store", {}, 1, std::nullopt, std::nullopt, InputScheme::Default, "b", "b"},
        {"tilt and buttons both chosen",
         {{"tilt", 1}, {"btns", 1}},
         0,
         1,
         0,
         InputScheme::Tilt,
         "t",
         "t"},
        {"wheel",
         {{"steering", 1}, {"btns", 0}, {"tilt", 0}},
         0,
         0,
         1,
         InputScheme::SteeringWheel,
         "s",
         "s"},
        {"buttons among odd values",
         {{"tilt", 2}, {"btns", 1}, {"steering", -1}},
         1,
         0,
         0,
         InputScheme::TouchButtons,
         "b",
         "b"},
        {"all three present and 0",
         {{"tilt", 0}, {"btns", 0}, {"steering", 0}},
         0,
         0,
         0,
         InputScheme::Default,
         "b",
         ""},
        {"only an odd value",
         {{"steering", 7}},
         std::nullopt,
         std::nullopt,
         7,
         InputScheme::Default,
         "b",
         ""},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so keys left by the previous case have to go first; the
        // empty-store case depends on it.
        for (const char* k : {"btns", "tilt", "steering"})
            store.delete_key(k);
        for (const auto& [k, v] : c.stored)
            store.set_int(k, v);
        // The flags outlive a scene load. Without this reset the last two cases, which expect no
        // flag, would see the one set by an earlier case.
        Controls::btnsbool = Controls::tiltbool = Controls::steeringbool = false;
        VehicleController::select_input_scheme(InputScheme::Default);
        enter(5, 0);
        EXPECT_EQ(Controls::instance.get(), world.find_behaviour<Controls>());
        EXPECT_EQ(key("btns"), c.btns);
        EXPECT_EQ(key("tilt"), c.tilt);
        EXPECT_EQ(key("steering"), c.steering);
        EXPECT_EQ(VehicleController::input_scheme(), c.scheme);
        EXPECT_EQ(shown_schemes(), c.objects);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(ControlsTest, AllKeysZeroLeavesTheFlagsAsTheProcessHadThem) {
    store.set_int("tilt", 0);
    store.set_int("btns", 0);
    store.set_int("steering", 0);
    // Set after the fixture has cleared the flags and before the scene loads, so what is read
    // afterwards can only have been carried over.
    Controls::steeringbool = true;
    enter(5, 0);
    EXPECT_EQ(flags(), "s");
}

// One choice and its outcome. `shown` serves for both the objects and the flags, which have to
// agree after a choice.
struct SelectCase {
    const char* op;
    std::int32_t btns, tilt, steering;
    InputScheme scheme;
    const char* shown;
};

TEST_F(ControlsTest, EachChoiceStoresAllThreeKeysTellsTheVehicleAndShowsItsObjects) {
    // Each choice follows another one, so the keys and objects of the previous scheme have to be
    // cleared as well as the new ones set. The repeated last row shows that choosing the same
    // scheme again changes nothing.
    const SelectCase cases[] = {
        {"selectTilt", 0, 1, 0, InputScheme::Tilt, "t"},
        {"selectSteering", 0, 0, 1, InputScheme::SteeringWheel, "s"},
        {"selectBtns", 1, 0, 0, InputScheme::TouchButtons, "b"},
        {"selectBtns", 1, 0, 0, InputScheme::TouchButtons, "b"},  // again: the same values
    };
    enter(3, 0);
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.op);
        // Looked up by name in the class's operation table, so the test also fails if the
        // operation is no longer listed there.
        const Operation* op = Controls::static_class_info().find_operation(c.op);
        ASSERT_NE(op, nullptr);
        op->call(controls(), 0);
        world.settle();
        EXPECT_EQ(store.get_int("btns"), c.btns);
        EXPECT_EQ(store.get_int("tilt"), c.tilt);
        EXPECT_EQ(store.get_int("steering"), c.steering);
        EXPECT_EQ(VehicleController::input_scheme(), c.scheme);
        EXPECT_EQ(shown_schemes(), c.shown);
        EXPECT_EQ(flags(), c.shown);
    }
}

TEST_F(ControlsTest, AChoiceHoldsForTheNextStartOfTheScene) {
    enter(3, 0);
    controls().selectSteering();
    // Wipes the process-wide scheme, so that after the reload the wheel can only have come from
    // the store.
    VehicleController::select_input_scheme(InputScheme::Default);
    ASSERT_TRUE(world.load_immediately(scene_name::kGameplayReload));
    EXPECT_EQ(VehicleController::input_scheme(), InputScheme::SteeringWheel);
    EXPECT_EQ(shown_schemes(), "s");
    EXPECT_TRUE(game().SterrWheel->active_in_hierarchy());
}

TEST_F(ControlsTest, TheLayoutOptionsOnlyMoveTheirMarks) {
    enter(3, 0);
    // Adds two booleans, so this is the number of these keys present, from 0 to 2; the layout
    // options must not create or remove one.
    const std::size_t keys_before = store.has_key("btns") + store.has_key("tilt");
    Controls& c = controls();
    // The second round shows that the call sets the marks and doesn't toggle them.
    for (int twice = 0; twice < 2; ++twice) {
        c.lefthandControl();
        EXPECT_TRUE(c.leftHandBtn->child(1).active_self());
        EXPECT_FALSE(c.Right_handBtn->child(1).active_self());
    }
    c.OffBtn();
    EXPECT_FALSE(c.leftHandBtn->child(1).active_self());
    EXPECT_TRUE(c.Right_handBtn->child(1).active_self());
    EXPECT_EQ(store.has_key("btns") + store.has_key("tilt"), keys_before);
}

TEST_F(ControlsTest, BackClosesThePanelAndSetsTheTimeScaleToOne) {
    enter(3, 0);
    // Nine frames at 60 a second, just past the start sequence's first step at 0.1 seconds.
    wait(0.15);
    ASSERT_TRUE(shown(controls().settingpanel)) << "level 3 shows the chooser";
    // A value other than 1, so that the check below proves Back() sets the scale.
    world.clock().set_time_scale(0.25f);
    controls().Back();
    EXPECT_FALSE(shown(controls().settingpanel));
    EXPECT_EQ(world.clock().time_scale(), 1);
}

TEST_F(ControlsTest, AChoiceWithAnObjectMissingKeepsWhatWasDoneBeforeAndReportsIt) {
    enter(3, 0);
    // Removes the second object of the pair, so the choice fails between showing the first and
    // setting the flags. What follows pins down that order: key, vehicle, first object, then
    // flags.
    controls().tilt1.reset();
    const Operation* op = Controls::static_class_info().find_operation("selectTilt");
    EXPECT_FALSE(world.dispatch(controls(), "selectTilt", [&] { op->call(controls(), 0); }));
    EXPECT_TRUE(logged(LogLevel::Error, "selectTilt failed"));
    EXPECT_EQ(store.get_int("tilt"), 1);
    EXPECT_EQ(VehicleController::input_scheme(), InputScheme::Tilt);
    EXPECT_TRUE(shown(controls().tilt)) << "shown before the missing object";
    EXPECT_FALSE(Controls::tiltbool) << "the flags come after it";
}

}  // namespace
}  // namespace vm
