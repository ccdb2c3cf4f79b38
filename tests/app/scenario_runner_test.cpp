/*
 * Runs scenario scripts against a small scene built in code, and checks the exit code, the printed
 * report and the state left behind. RunnerTest::run parses the text and hands it to a
 * ScenarioRunner, which acts through ProbeHost on a World with an in-memory store. Scripts reach
 * the Probe behaviour by the names registered in its class info. The exit code is 0 when all went
 * well, 1 when a step failed while running, and 2 when the script was refused before its first
 * line. Host and output outlive a single run, so a later script in the same test carries on in the
 * scene the earlier one left.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/scenario/scenario_runner.h"
#include "content/scene_kit.h"
#include "engine/anim/animator.h"
#include "engine/audio/master_volume.h"
#include "engine/core/behaviour.h"
#include "engine/core/catch_all.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_event.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/memory_pref_store.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vm::app {
namespace {

// A behaviour with one field of every kind the runner reads.
class Probe : public Behaviour {
    VM_BEHAVIOUR(Probe)
public:
    // Handles to scene objects, filled in by build_probe_scene. Open reaches through this one and
    // label, so both must be wired before a script presses or calls it.
    ObjRef panel;
    ObjRef label;
    ObjArray items;
    MaterialArray skies;
    std::int32_t count = 0;
    float speed = 1.5f;
    bool flag = false;
    // Belongs to the class and not to an object, and is registered with static_field; a script
    // still reads it as Probe.total, like the fields of an instance.
    static inline std::int32_t total = 50;

    // Leaves three traces a script can check apart from each other: an active panel, a changed
    // label and an info line in the log. Tests of refused presses look at the panel to show that
    // this did not run.
    void Open() {
        panel->set_active(true);
        label->get<Text>().text = "Opened";
        Log::info("Game", "Probe opened");
    }
    void Pick(std::int32_t n) { count = n; }
    // Takes the second sky, so the list must hold at least two; the script then compares the
    // scene's sky with Probe.skies[1].
    void Night() { object().scene()->render_settings().sky = skies[1]; }
    // A catch-all whose step fails: silent for the player, a debug line for us.
    ObjRef hint;  // never wired
    void Quiet() {
        // Reaching through the empty handle fails, catch_all stops the failure there, and the log
        // gets the debug line "Probe.Quiet ended at a failed step: MissingObject". The drag test
        // looks for that text.
        catch_all([&] { hint->set_active(true); });
    }

    // Where the pointer went down and was last dragged to, in pixels.
    float downX = 0, downY = 0, dragX = 0, dragY = 0;
    // Counts drag events and not distance: a drag of half a second at 60 frames a second gives 30.
    std::int32_t drags = 0;
    void on_gui(const GuiEvent& e) override {
        if (e.type == GuiEventType::MouseDown) {
            downX = e.mouse_position.x;
            downY = e.mouse_position.y;
        } else if (e.type == GuiEventType::MouseDrag) {
            dragX = e.mouse_position.x;
            dragY = e.mouse_position.y;
            ++drags;
        }
    }
};

// Scripts and buttons find operations and fields by the strings given here, so a new member must
// be added to this chain before a script can name it. The table is built on the first call and
// shared afterwards.
const ClassInfo& Probe::static_class_info() {
    static const ClassInfo info = ClassInfo::define<Probe>("Probe")
                                      .op("Open", &Probe::Open)
                                      .op("Pick", &Probe::Pick)
                                      .op("Night", &Probe::Night)
                                      .op("Quiet", &Probe::Quiet)
                                      .field("panel", &Probe::panel)
                                      .field("label", &Probe::label)
                                      .field("items", &Probe::items)
                                      .field("skies", &Probe::skies)
                                      .field("count", &Probe::count)
                                      .field("speed", &Probe::speed)
                                      .field("flag", &Probe::flag)
                                      .field("downX", &Probe::downX)
                                      .field("downY", &Probe::downY)
                                      .field("dragX", &Probe::dragX)
                                      .field("dragY", &Probe::dragY)
                                      .field("drags", &Probe::drags)
                                      .static_field("total", &Probe::total)
                                      .build();
    return info;
}

void build_probe_scene(Scene& s) {
    using namespace content;
    auto& root = s.create("Game");
    auto& probe = root.add<Probe>();
    probe.skies = MaterialArray{make_material("day", {}), make_material("night", {})};
    auto& canvas = make_canvas(s, "Canvas");
    make_button(canvas, "OpenBtn", {anchor::kCenter, {200, 80}}, "Open", probe, "Open");
    // Bound to the same operation as OpenBtn but inactive, so a press that wrongly got through
    // would open the panel.
    auto& hidden = make_button(canvas, "HiddenBtn", {anchor::kTopLeft, {100, 50}, {60, 30}}, "",
                               probe, "Open");
    hidden.set_active(false);
    auto& panel =
        make_panel(canvas, "Panel", {0, 0, 0, 0.5f}, {anchor::kBottom, {300, 100}, {0, -60}});
    panel.set_active(false);
    // Open works through this handle and the label's, and the scripts name the same objects as
    // Probe.panel and Probe.label.
    probe.panel = panel.handle();
    probe.label = make_text(canvas, "Label", {anchor::kTop, {400, 40}, {0, 30}}, "Closed").handle();
    // Each item gets one child, so that Probe.items[2]#0 has something to find: the index picks
    // the item and the number after # picks its child, both counted from 0.
    for (int i = 0; i < 3; ++i) {
        auto& item = make_image(canvas, "Item" + std::to_string(i), {anchor::kLeft, {40, 40}}, {});
        item.create_child("Mark");
        probe.items.push_back(item.handle());
    }
    // Turns off the Image component while the object stays active, so that "expect image" is seen
    // to read the component and not the object.
    probe.items[1]->get<Image>().set_enabled(false);
    // A pad of 200 x 100 at the top right: its centre is at (1230, 50).
    auto& pad = make_panel(canvas, "Pad", {0.2f, 0.2f, 0.2f, 1},
                           {anchor::kTopRight, {200, 100}, {-50, 50}});
    pad.add<PointerEvents>();
    auto& sun = root.create_child("Sun");
    sun.transform().set_position({1, 2, 3});
    // Bytes become fractions of 255: 116 / 255 is 0.45490 and 112 / 255 is 0.43922, the values the
    // script expects of the light.
    sun.add<Light>().color = Color::from_bytes(116, 116, 112, 255);
    auto& gas = root.create_child("Gas");
    gas.add<Animator>().states = {"startrace", "stoprace"};
    gas.get<Animator>().play("startrace");
    auto& bus = root.create_child("Bus");
    bus.add<RigidBody>().set_kinematic(true);
    bus.add<MeshRenderer>();
}

// Supplies the runner with a world, a store, a bus, analytics and an interstitial. The engine's
// sound is not overridden, which is why "expect engine" in these tests finds "engine sound: not
// available".
class ProbeHost : public ScenarioHost {
public:
    ProbeHost() : world_(WorldServices{&prefs_, nullptr}) {
        world_.scenes().register_scene("Probe", build_probe_scene);
        world_.scenes().register_scene("Other", [](Scene& s) { s.create("Nothing"); });
    }
    World& world() override { return world_; }
    PrefStore& prefs() override { return prefs_; }
    // One frame is a fixed sixtieth of a second, whatever the real time, so the frame and drag
    // counts in these tests are exact.
    void frame() override { world_.step(1.0 / 60.0); }
    SceneObject* bus() override { return world_.find_path("/Game/Bus"); }
    std::vector<std::string> analytics_events() override { return events; }
    bool interstitial_shown() override { return interstitial; }
    // Takes the interstitial down and returns whether there was one to close, so a second call in
    // a row returns false.
    bool close_interstitial() override { return std::exchange(interstitial, false); }

    // Set directly by a test before it runs a script; repeated names stay in the list, since
    // "expect event" can ask for a count.
    std::vector<std::string> events;
    bool interstitial = false;

private:
    // Must stay above world_: members are built in the order they are declared and destroyed in
    // reverse, so the store is there before the world receives its address and outlasts it.
    test::MemoryPrefStore prefs_;
    World world_;
};

struct RunnerTest : ::testing::Test {
    ProbeHost host;
    std::ostringstream out;
    // Each call makes a new runner but keeps the host and adds to the same output. A test that
    // runs several scripts therefore clears out first, or it could find the text of an earlier
    // run.
    int run(const std::string& source) {
        ScenarioRunner runner(host, out);
        return runner.run(parse_script(source, "probe.scenario"));
    }
};

TEST(ScriptParser, SplitsTokensQuotesAndComments) {
    Script s = parse_script(
        "# a comment\n"
        "\n"
        "expect text GameManager.GasBtn#1 \"Two words\"  # trailing\n"
        "press \"unterminated\n");
    ASSERT_EQ(s.lines.size(), 1u);
    EXPECT_EQ(s.lines[0].number, 3);
    EXPECT_EQ(s.lines[0].tokens,
              (std::vector<std::string>{"expect", "text", "GameManager.GasBtn#1", "Two words"}));
    // The line with the open quote becomes an error and is left out of the parsed lines.
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 4);
}

TEST_F(RunnerTest, ActionsAndExpectationsAgainstASmallScene) {
    // The volume is shared by the whole process, so it is set here for "expect volume 1" instead
    // of relying on what an earlier test left.
    MasterVolume::set(1);
    // The order matters: the closed and hidden checks come before the press that opens the panel,
    // and Pick must run before count is read as 7. The store key is set, read, deleted and then
    // expected to be missing.
    const std::string script = R"(load Probe
expect scene probe
expect inactive Probe.panel
expect hidden /Canvas/Panel
expect text Probe.label "Closed"
press Probe.Open
expect active Probe.panel
expect visible Probe.panel
expect text /Canvas/Label "Opened"
expect log info "Probe opened"
call Probe.Pick 7
expect field Probe.count 7
expect field Probe.speed 1.5
expect field Probe.flag false
expect field Probe.total 50
expect image Probe.items[0] on
expect image Probe.items[1] off
expect visible Probe.items[2]#0
expect animator /Game/Gas on
expect animstate /Game/Gas "startrace"
expect light /Game/Sun 0.45490 0.45490 0.43922 1
expect kinematic true
expect renderer bus on
store set levelNumber 12
expect store levelNumber 12
store delete levelNumber
expect store levelNumber missing
call Probe.Night
expect sky Probe.skies[1]
expect ambient 0.5 0.5 0.5 1
expect timescale 1
expect volume 1
wait 0.5
mark
expect travelled < 0.01
expect no-event LevelStart1
)";
    int rc = run(script);
    EXPECT_EQ(rc, 0) << out.str();
    std::size_t checks = 0;
    // Counts the word "expect" in the script, so the total follows when checks are added or
    // removed. The word must not appear in the script for any other purpose, or the count would be
    // too high.
    for (std::size_t at = script.find("expect"); at != std::string::npos;
         at = script.find("expect", at + 1))
        ++checks;
    EXPECT_NE(out.str().find(std::to_string(checks) + " passed, 0 failed"), std::string::npos)
        << out.str();
}

TEST_F(RunnerTest, FailedChecksReportLineWhatWasFoundAndTheSummary) {
    host.events = {"LevelStart3"};
    int rc =
        run("load Probe\n"
            "expect text Probe.label \"Open\"\n"
            "# a comment keeps the numbering\n"
            "expect store coin_collect 300\n"
            "expect event LevelStart3\n"
            "expect engine 0 0\n");
    EXPECT_EQ(rc, 1);
    const std::string o = out.str();
    EXPECT_NE(o.find("line 2: FAILED: expect text Probe.label \"Open\"\n  found: \"Closed\""),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("line 4: FAILED: expect store coin_collect 300\n  found: missing"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("line 6: FAILED: expect engine 0 0\n  found: engine sound: not available"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("1 passed, 3 failed"), std::string::npos) << o;
}

TEST_F(RunnerTest, PressFailsOnAHiddenOrCoveredButton) {
    int rc =
        run("load Probe\n"
            "press /Canvas/HiddenBtn\n"
            "call Probe.Open\n"
            "expect active Probe.panel\n");
    // The refused press gives exit code 1, but the call after it still opens the panel, because
    // call runs the operation without going through a button.
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.str().find("line 2: FAILED"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("/Canvas/HiddenBtn is not a visible button"), std::string::npos);
    // Cover the open button with an image over the whole screen.
    out.str("");
    // Added to the canvas last, so it lies over the button. The next script has no load line,
    // because loading would build the scene anew without this cover.
    auto& cover = content::make_panel(*host.world().find_path("/Canvas"), "Cover", {0, 0, 0, 1});
    (void)cover;
    rc = run("press /Canvas/OpenBtn\n");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(out.str().find("/Canvas/OpenBtn is covered by /Canvas/Cover"), std::string::npos)
        << out.str();
}

// An interstitial lies over the whole game: nothing under it gets a press
// until it is closed.
TEST_F(RunnerTest, PressHoldAndDragFailWhileAnInterstitialIsOnShow) {
    for (const char* line :
         {"press /Canvas/OpenBtn", "hold /Canvas/OpenBtn 0.5", "drag /Canvas/OpenBtn 10 0 0.2"}) {
        SCOPED_TRACE(line);
        out.str("");
        host.interstitial = true;
        // The panel check after the refused action proves that Open did not run. It is the one
        // pass beside the one failure, and the fresh load keeps each turn apart from the last.
        EXPECT_EQ(run(std::string("load Probe\n") + line + "\nexpect inactive Probe.panel\n"), 1);
        EXPECT_NE(out.str().find("line 2: FAILED"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("/Canvas/OpenBtn is covered by the interstitial on show"),
                  std::string::npos)
            << out.str();
        EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos) << out.str();
    }
    out.str("");
    // The interstitial of the last turn is still on show here. Closing it is enough to make the
    // same button work, with no new load.
    EXPECT_EQ(run("ads close\npress /Canvas/OpenBtn\nexpect active Probe.panel\n"), 0) << out.str();
}

TEST_F(RunnerTest, UnresolvableReferenceIsAnErrorWithItsLineAndTheRestRuns) {
    int rc =
        run("load Probe\n"
            "expect active Probe.nothing\n"
            "expect active Nobody.panel\n"
            "expect active /Canvas/Missing\n"
            "expect visible Probe.items[9]\n"
            "expect active Probe.panel#4\n"
            "expect inactive Probe.panel\n");
    // The five references fail in different ways: an unknown field, an unknown class, a missing
    // path, an index beyond the three items and a child the panel does not have. They come to
    // light while the script runs, so the code is 1 and not 2, and the last line still passes.
    EXPECT_EQ(rc, 1);
    const std::string o = out.str();
    for (int line : {2, 3, 4, 5, 6})
        EXPECT_NE(o.find("line " + std::to_string(line) + ": error:"), std::string::npos) << o;
    EXPECT_NE(o.find("1 passed, 5 failed"), std::string::npos) << o;
}

TEST_F(RunnerTest, ScriptWithBadLinesDoesNotRunAtAll) {
    int rc =
        run("load Probe\n"
            "jump high\n"
            "expect colour red\n"
            "wait\n"
            "store set coin_collect 5\n");
    EXPECT_EQ(rc, 2);
    const std::string o = out.str();
    EXPECT_NE(o.find("probe.scenario:2: error: unknown command 'jump'"), std::string::npos) << o;
    EXPECT_NE(o.find("probe.scenario:3: error: unknown expectation 'colour'"), std::string::npos)
        << o;
    EXPECT_NE(o.find("probe.scenario:4: error: 'wait' takes 1 argument(s), found 0"),
              std::string::npos)
        << o;
    EXPECT_FALSE(host.prefs().has_key("coin_collect"));
}

TEST_F(RunnerTest, ContactMakesATaggedVolumeAndAnimationParents) {
    int rc = run("load Probe\ncontact Anim\n");
    EXPECT_EQ(rc, 0) << out.str();
    SceneObject* parent = host.world().scene().find_path("/ScenarioVolume1Animated");
    // The lines below use the pointer, so the test has to stop here if the parent was not made.
    // The tag sits on its child, the volume, while the Animator sits on the parent.
    ASSERT_NE(parent, nullptr);
    EXPECT_FALSE(parent->get<Animator>().enabled());
    EXPECT_EQ(parent->child(0).tag(), "Anim");
}

TEST_F(RunnerTest, DragPositionEventCountsAndLogAbsence) {
    host.events = {"LevelStart1", "PlayBtn", "LevelStart1"};
    // The drag starts at the pad's centre, (1230, 50), and moves by (-100, 50), so it ends at
    // (1130, 100). The last number of "expect position" is the distance allowed: the sun at (1, 2,
    // 3) is 1 m from (1, 2, 4), too far for 0.5. The same no-log line passes before the press and
    // fails after it, and asking at level error passes because the message was written at info.
    const std::string script = R"(load Probe
drag /Canvas/Pad -100 50 0.5
expect field Probe.downX 1230
expect field Probe.downY 50
expect field Probe.dragX 1130
expect field Probe.dragY 100
expect field Probe.drags 30
expect position /Game/Sun 1 2 3 0.001
expect position /Game/Sun 1 2 4 0.5
expect event LevelStart1 count 2
expect event PlayBtn count 2
expect event LevelFail1 count 0
expect no-log info "Probe opened"
press Probe.Open
expect no-log info "Probe opened"
expect no-log error "Probe opened"
call Probe.Quiet
expect log debug "Probe.Quiet ended at a failed step: MissingObject"
expect no-log debug "Probe.Quiet"
drag /Canvas/HiddenBtn 10 10 0.1
)";
    int rc = run(script);
    EXPECT_EQ(rc, 1);
    const std::string o = out.str();
    EXPECT_NE(
        o.find("line 9: FAILED: expect position /Game/Sun 1 2 4 0.5\n  found: 1 2 3 (1 m away)"),
        std::string::npos)
        << o;
    EXPECT_NE(o.find("line 11: FAILED: expect event PlayBtn count 2\n  found: PlayBtn recorded 1 "
                     "time(s)"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("line 15: FAILED: expect no-log info \"Probe opened\"\n  found: [info] Game: "
                     "Probe opened"),
              std::string::npos)
        << o;
    // The quoted text need only be part of a message: "Probe.Quiet" is found inside the longer
    // debug line, so the absence check fails.
    EXPECT_NE(o.find("line 19: FAILED: expect no-log debug \"Probe.Quiet\""), std::string::npos)
        << o;
    EXPECT_NE(o.find("line 20: FAILED: drag /Canvas/HiddenBtn 10 10 0.1\n  found: "
                     "/Canvas/HiddenBtn is not visible"),
              std::string::npos)
        << o;
    EXPECT_NE(o.find("11 passed, 5 failed"), std::string::npos) << o;
}

TEST_F(RunnerTest, AbsurdTimesAndBadArgumentsStopTheScriptBeforeItRuns) {
    int rc =
        run("store set coin_collect 5\n"
            "wait 1.6e17\n"
            "wait 86401\n"
            "frames 99999999999\n"
            "hold Probe.Open 2e17\n"
            "drive 1e18\n"
            "wait -1\n"
            "drag /Canvas/Pad 1 x 0.5\n"
            "expect position /Game/Sun 1 2 3 -1\n"
            "expect event A count\n"
            "expect log loud \"x\"\n"
            "wait 86400\n"
            "frames 5184000\n");
    EXPECT_EQ(rc, 2);
    const std::string o = out.str();
    for (int line = 2; line <= 11; ++line)
        EXPECT_NE(o.find("probe.scenario:" + std::to_string(line) + ": error:"), std::string::npos)
            << line << "\n"
            << o;
    // A day of game time is the most a line may ask for.
    EXPECT_EQ(o.find("probe.scenario:12:"), std::string::npos) << o;
    // 5184000 frames is 86400 seconds at 60 a second, so both commands share the same limit, and
    // the limit itself is allowed.
    EXPECT_EQ(o.find("probe.scenario:13:"), std::string::npos) << o;
    EXPECT_NE(o.find("'1.6e17' seconds is more than a day of game time"), std::string::npos) << o;
    EXPECT_FALSE(host.prefs().has_key("coin_collect"));
}

// Every argument whose mistake can be seen without the game stops the script
// before it runs, rather than failing, or passing, half-way through.
TEST_F(RunnerTest, ArgumentsThatCanBeCheckedWithoutTheGameAreCheckedBeforeTheScriptRuns) {
    // Each row pairs a line with the start of its message. Besides misspelt words they try numbers
    // that other parsers may let through: nan, inf, 1e999, which is too large for a double, and
    // 4294967296, which would become 0 if cut to 32 bits.
    const std::pair<const char*, const char*> bad[] = {
        {"store set Reward 99999999999", "'99999999999' is outside 32 bits"},
        {"store set Reward 1.5", "'1.5' is not a whole number"},
        {"store set Reward", "usage: store set KEY INT"},
        {"store delete Reward 1", "usage: store delete KEY"},
        {"store clear Reward", "store set or store delete, not 'clear'"},
        {"network maybe", "expected on or off, found 'maybe'"},
        {"ads fill yes", "expected on or off, found 'yes'"},
        {"ads fill", "usage: ads fill on|off"},
        {"ads close now", "usage: ads close"},
        {"ads refill", "ads fill, latency, close or leave, not 'refill'"},
        {"call GameManager", "usage: call Class.operation [INT]"},
        {"call GameManager.selectLevel 2x", "'2x' is not a whole number"},
        {"expect store Reward none", "'none' is not a whole number"},
        {"expect store Reward 4294967296", "'4294967296' is outside 32 bits"},
        {"expect timescale nan", "'nan' is not a number"},
        {"expect volume inf", "'inf' is not a number"},
        {"expect kinematic yes", "expected true or false, found 'yes'"},
        {"expect orbit 1", "expected true or false, found '1'"},
        {"expect engine 0.05 loud", "'loud' is not a number"},
        {"expect speed = 3", "expected < or >, found '='"},
        {"expect speed > fast", "'fast' is not a number"},
        {"expect travelled >= 3", "expected < or >, found '>='"},
        {"expect scheme wheel", "'wheel' is not a whole number"},
        {"expect renderer /Game/Bus shown", "expected on or off, found 'shown'"},
        {"expect image /Game/Sun 1", "expected on or off, found '1'"},
        {"expect animator /Game/Gas true", "expected on or off, found 'true'"},
        {"expect ambient 1 1 1 x", "'x' is not a number"},
        {"expect light /Game/Sun 1 1 nan 1", "'nan' is not a number"},
        {"expect paint /Game/Bus 1 1 1 1e999", "'1e999' is not a number"},
        {"expect banner smallTL visible", "expected shown or hidden, found 'visible'"},
        {"expect interstitial on", "expected shown or hidden, found 'on'"},
    };
    for (const auto& [line, message] : bad) {
        SCOPED_TRACE(line);
        out.str("");
        EXPECT_EQ(run(std::string("store set coin_collect 5\n") + line + "\n"), 2);
        EXPECT_NE(out.str().find("probe.scenario:2: error: " + std::string(message)),
                  std::string::npos)
            << out.str();
        EXPECT_FALSE(host.prefs().has_key("coin_collect")) << "the script ran";
    }
    // Their right forms pass the check (they may still fail when they run).
    const char* good[] = {
        "store set Reward -2147483648",
        "store delete Reward",
        "network off",
        "ads fill on",
        "ads latency 2",
        "ads latency",
        "ads leave",
        "expect store Reward missing",
        "expect timescale 0.5",
        "expect kinematic false",
        "expect speed < 3",
        "expect travelled > 0",
        "expect scheme -1",
        "expect image /Game/Sun off",
        "expect ambient 1 1 1 1",
        "expect light /Game/Sun 1 1 1 1",
        "expect banner smallTL hidden",
        "expect interstitial hidden",
    };
    for (const char* line : good) {
        SCOPED_TRACE(line);
        out.str("");
        run(std::string(line) + "\n");
        EXPECT_EQ(out.str().find("probe.scenario:1: error:"), std::string::npos) << out.str();
    }
}

TEST(ScriptFile, WhatIsNotARegularReadableScriptIsAnErrorAndNothingRuns) {
    // The process id in the name keeps two test runs on one machine out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velomarch-script-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "pipe.scenario").string();
    // Opening a pipe to read normally waits for a writer, and there is none here, so a loader that
    // opened the path before looking at its kind would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = (dir / "empty.scenario").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // script is loaded.
    std::ofstream(empty) << "# only a comment\n\n";
    const std::pair<std::string, std::string> cases[] = {
        {dir.string(), "it is a directory"},
        {fifo, "it is not a regular file"},
        {(dir / "missing.scenario").string(), "No such file or directory"},
        {empty, "has no commands"},
    };
    for (const auto& [path, why] : cases) {
        Script script = load_script(path);
        ASSERT_EQ(script.errors.size(), 1u) << path;
        EXPECT_EQ(script.errors[0].line, 0);
        EXPECT_NE(script.errors[0].message.find(why), std::string::npos)
            << script.errors[0].message;
        ProbeHost host;
        std::ostringstream out;
        // Running a script that failed to load must not look like success: it returns 2 and the
        // summary counts one failure, even though there was no command to run.
        EXPECT_EQ(ScenarioRunner(host, out).run(script), 2) << path;
        EXPECT_NE(out.str().find("0 passed, 1 failed"), std::string::npos) << out.str();
    }
    std::filesystem::remove_all(dir);
}

// A script the user may not read is an error too, not an empty pass.
TEST(ScriptFile, AScriptThatCannotBeReadIsAnError) {
    test::TempDir dir;
    const auto file = dir.path() / "locked.scenario";
    std::ofstream(file) << "store set coin_collect 5\n";
    test::give_to_unprivileged(dir.path());
    test::give_to_unprivileged(file);
    // Comes after the file is written and handed over. The code that reads it runs without
    // privileges because root can read a file whatever its mode bits say.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The callback answers with text: an empty string means that all held, and anything else says
    // what went wrong. Literals are wrapped in std::string so that every return has the same type,
    // as a lambda without a declared return type requires.
    test::run_unprivileged([&] {
        Script script = load_script(file.string());
        if (script.errors.size() != 1) return std::string("not one error");
        if (script.errors[0].message.find("Permission denied") == std::string::npos)
            return "the error is '" + script.errors[0].message + "'";
        ProbeHost host;
        std::ostringstream out;
        if (ScenarioRunner(host, out).run(script) != 2) return "the run did not fail: " + out.str();
        if (host.prefs().has_key("coin_collect")) return std::string("the script ran");
        return std::string();
    });
}

TEST_F(RunnerTest, WaitCountsFramesOfASixtiethOfASecond) {
    int rc = run("load Probe\nwait 0.5\nframes 3\n");
    EXPECT_EQ(rc, 0);
    // Half a second is 30 frames and the next line adds 3, which makes 33; loading the scene adds
    // none of its own.
    EXPECT_EQ(host.world().clock().frame(), 33u);
}

}  // namespace
}  // namespace vm::app
