/*
 * Checks when behaviours wake, start and get their per-frame steps, and how activation, enabling,
 * destruction and scene changes alter that. A test builds a scene in a lambda, usually with
 * recorders that write to one shared journal, then compares the journal or the tick counts with
 * what it expects. Loading already wakes and starts whatever is active, so some tests assert
 * without a single step. Objects activated or enabled later are given a settle or a step first.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/recorder.h"

namespace vm {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kFrame = 1.0 / 60.0;

struct LifecycleTest : ::testing::Test {
    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // The label and journal are set once the component exists. This works inside a scene builder
    // because waking comes after the build; an entry written during add itself would find neither.
    Recorder& add(SceneObject& o, const std::string& label) {
        auto& r = o.add<Recorder>();
        r.label = label;
        r.journal = journal;
        return r;
    }
    // Registers a scene built by `build` and makes it current.
    void load(const std::function<void(Scene&)>& build) {
        // The builder runs inside load_immediately, so pointers that a test captures by reference
        // are filled in by the time this helper returns.
        world.scenes().register_scene("Test", build);
        ASSERT_TRUE(world.load_immediately("Test"));
    }
};

TEST_F(LifecycleTest, EveryBehaviourWakesBeforeAnyStarts) {
    load([&](Scene& s) {
        auto& a = s.create("A");
        add(a, "a");
        add(a.create_child("B"), "b");
        add(s.create("C"), "c");
    });
    // The wakes of nested and sibling objects all come before the first start, so a start can rely
    // on the other active objects having woken.
    EXPECT_EQ(*journal, (Journal{"a:wake", "b:wake", "c:wake", "a:start", "b:start", "c:start"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringWakeWakesBeforeAnyStart) {
    load([&](Scene& s) {
        auto& hidden = s.create("Hidden");
        // Hidden comes first in the scene but is inactive when waking begins, so the boss wakes
        // ahead of it and then brings it in.
        hidden.set_active(false);
        add(hidden, "hidden");
        auto& boss = add(s.create("Boss"), "boss");
        boss.on_wake = [&hidden](Recorder&) { hidden.set_active(true); };
    });
    // The starts follow scene order; what matters is that both woke first.
    EXPECT_EQ(*journal, (Journal{"boss:wake", "hidden:wake", "hidden:start", "boss:start"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsWhenActivatedLater) {
    SceneObject* late = nullptr;
    load([&](Scene& s) {
        late = &s.create("Late");
        late->set_active(false);
        add(*late, "late");
    });
    world.step(kFrame);
    EXPECT_TRUE(journal->empty());
    late->set_active(true);
    // Settling completes the pending wake and start without a frame, so the result does not depend
    // on how much set_active does by itself.
    world.settle();
    EXPECT_EQ(*journal, (Journal{"late:wake", "late:start"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButGetsNoStepsUntilEnabled) {
    Recorder* r = nullptr;
    load([&](Scene& s) {
        r = &add(s.create("Ads"), "ads");
        // Disabling holds back the start and the updates but not the wake, whereas an inactive
        // object gets none of the three.
        r->set_enabled(false);
    });
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"ads:wake"}));
    EXPECT_EQ(r->ticks, 0);
    r->set_enabled(true);
    world.step(kFrame);
    // The start and the first update both fall in the one step after enabling: the journal gains
    // its entry and ticks goes from 0 to 1.
    EXPECT_EQ(*journal, (Journal{"ads:wake", "ads:start"}));
    EXPECT_EQ(r->ticks, 1);
}

TEST_F(LifecycleTest, ActivatingOrEnablingChangesTheActivationVersion) {
    SceneObject* o = nullptr;
    load([&](Scene& s) { o = &s.create("O"); });
    auto& r = add(*o, "o");
    // Read after the recorder is added, so that adding it does not count as a change.
    auto seen = world.activation_version();
    // Moves its mark on each call, so an answer covers only what happened since the previous call.
    const auto changes = [&] {
        const bool changed = world.activation_version() != seen;
        seen = world.activation_version();
        return changed;
    };
    o->set_active(false);
    EXPECT_TRUE(changes());
    o->set_active(false);
    EXPECT_FALSE(changes()) << "no change, no new version";
    // The object is inactive by now, so the version follows the enabled flag itself and not
    // whether the behaviour could run.
    r.set_enabled(false);
    EXPECT_TRUE(changes());
    world.step(kFrame);
    EXPECT_FALSE(changes()) << "a frame alone changes nothing";
}

TEST_F(LifecycleTest, DeactivatedParentStopsChildUpdates) {
    SceneObject* parent = nullptr;
    Recorder* child = nullptr;
    load([&](Scene& s) {
        parent = &s.create("Parent");
        child = &add(parent->create_child("Child"), "child");
    });
    world.step(kFrame);
    parent->set_active(false);
    world.step(kFrame);
    // The tick comes from the first step; the second, with the parent inactive, adds none.
    EXPECT_EQ(child->ticks, 1);
    // Deactivating a parent is not written into its children: the child's own flag stays true and
    // only the hierarchical answer changes.
    EXPECT_TRUE(child->object().active_self());
    EXPECT_FALSE(child->object().active_in_hierarchy());
}

TEST_F(LifecycleTest, ObjectDestroyedDuringWakeNeverStarts) {
    load([&](Scene& s) {
        auto& doomed = add(s.create("Doomed"), "doomed");
        doomed.on_wake = [](Recorder& self) { self.object().destroy(); };
    });
    // The wake was noted before the handler destroyed the object. The start is then skipped, and
    // the path no longer finds it once loading is over.
    EXPECT_EQ(*journal, (Journal{"doomed:wake"}));
    EXPECT_EQ(world.scene().find_path("/Doomed"), nullptr);
}

TEST_F(LifecycleTest, ErrorEscapingAStepIsLoggedAndTheFrameGoesOn) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    Recorder* healthy = nullptr;
    load([&](Scene& s) {
        // Broken is created ahead of Healthy, so in scene order its throw comes first and
        // Healthy's tick shows that the frame carried on.
        auto& broken = add(s.create("Broken"), "broken");
        broken.on_update = [](Recorder&) {
            throw MissingComponent("/Broken has no Animator component");
        };
        healthy = &add(s.create("Healthy"), "healthy");
    });
    world.step(kFrame);
    EXPECT_EQ(healthy->ticks, 1);
    EXPECT_TRUE(
        sink->contains(LogLevel::Error, "update failed: /Broken has no Animator component"));
}

TEST_F(LifecycleTest, ContactReachesEnabledBehavioursOfTheObject) {
    Recorder* r = nullptr;
    BoxVolume* finish = nullptr;
    load([&](Scene& s) {
        r = &add(s.create("Bus"), "bus");
        auto& line = s.create("Line");
        line.set_tag("finishline");
        finish = &line.add<BoxVolume>();
    });
    // Contacts are dispatched by hand, so no physics step is needed. The first call reaches the
    // enabled recorder, which notes the tag of the other volume's object; the second finds it
    // disabled and adds nothing.
    world.dispatch_contact(r->object(), *finish);
    r->set_enabled(false);
    world.dispatch_contact(r->object(), *finish);
    EXPECT_EQ(*journal, (Journal{"bus:wake", "bus:start", "bus:contact finishline"}));
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneChangeWithItsDelayedCalls) {
    world.scenes().register_scene("One", [&](Scene& s) {
        add(s.create("Keeper"), "keeper").on_wake = [this](Recorder& self) {
            // The object marks itself during its wake, well before the scene changes, and queues
            // the same call as Local. Persistence is then the only difference between the two.
            world.mark_persistent(self.object());
            self.invoke("Ping", 0.5f);
        };
        add(s.create("Local"), "local").on_wake = [](Recorder& self) { self.invoke("Ping", 0.5f); };
    });
    world.scenes().register_scene("Two", [&](Scene& s) { add(s.create("Other"), "other"); });
    ASSERT_TRUE(world.load_immediately("One"));
    world.step(kFrame);
    ASSERT_TRUE(world.load_immediately("two"));
    // Drops the wake and start entries of both scenes, leaving only what runs from here on.
    journal->clear();
    // The calls are due after 30 frames. One has passed already and forty follow, so a call left
    // over from Local would show up as well.
    for (int i = 0; i < 40; ++i)
        world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"keeper:Ping"}));
    EXPECT_NE(world.find_active("Keeper"), nullptr);
    EXPECT_EQ(world.find_active("Local"), nullptr);
}

// A behaviour with no per-frame steps of its own, and one derived from it
// that has some but no class table of its own.
class Still : public Behaviour {
    VM_BEHAVIOUR(Still)
};

const ClassInfo& Still::static_class_info() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const ClassInfo info = ClassInfo::define<Still>("Still").build();
    return info;
}

class Moving : public Still {
public:
    int updates = 0, late_updates = 0, gui_events = 0;
    void update() override { ++updates; }
    void late_update() override { ++late_updates; }
    void on_gui(const GuiEvent&) override { ++gui_events; }
};

// The world skips the steps a class leaves empty; that must never cost a
// step to a class that has one.
TEST_F(LifecycleTest, StepsAreCalledOnExactlyTheClassesThatHaveThem) {
    const ClassInfo::Steps none = Still::static_class_info().steps();
    EXPECT_FALSE(none.update || none.late_update || none.on_gui);
    const ClassInfo::Steps all = Recorder::static_class_info().steps();
    EXPECT_TRUE(all.update && all.late_update && all.on_gui);

    Moving* moving = nullptr;
    Recorder* recorder = nullptr;
    load([&](Scene& s) {
        s.create("Still").add<Still>();
        // Moving inherits the class table of Still, which lists no steps. Skipping by that table
        // alone would lose its three overrides, so the counts below must reach one per frame.
        moving = &s.create("Moving").add<Moving>();
        recorder = &add(s.create("R"), "r");
    });
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(moving->updates, 3);
    EXPECT_EQ(moving->late_updates, 3);
    EXPECT_EQ(moving->gui_events, 3);  // the repaint of each frame
    EXPECT_EQ(recorder->ticks, 3);
}

}  // namespace
}  // namespace vm
