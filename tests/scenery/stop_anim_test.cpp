/*
 * Checks that a contact on a trigger carrying StopAnim stops the other object's Animation only if
 * its tag is exactly Object_stop. build() loads a scene with the trigger and a tagged walker, and
 * each test then passes the walker's volume to dispatch_contact() itself, with no need for the two
 * to meet in simulated frames.
 */
#include "scenery/stop_anim.h"

#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/physics/volume.h"
#include "support/log_checks.h"
#include "support/scene_test.h"

namespace vm::scenery {
namespace {

struct StopAnimTest : test::SceneTest {
    SceneObject* trigger = nullptr;
    SceneObject* walker = nullptr;

    void build(const std::string& tag, bool animated) {
        load([&](Scene& s) {
            trigger = &s.create("StopZone");
            trigger->add<BoxVolume>().is_trigger = true;
            trigger->add<StopAnim>();
            walker = &s.create("Walker");
            walker->set_tag(tag);
            walker->add<BoxVolume>();
            // Playback has to be running before the contact, or the case that expects a stop would
            // pass without one.
            if (animated) walker->add<Animation>().play();
        });
    }
};

TEST_F(StopAnimTest, StopsOnlyTheExactTag) {
    struct Case {
        const char* tag;
        bool stops;
    };
    for (const Case& c :
         {Case{"Object_stop", true}, Case{"object_stop", false}, Case{"Object_Stop", false},
          Case{"Object_stop ", false}, Case{"Untagged", false}}) {
        build(c.tag, true);
        world.dispatch_contact(*trigger, walker->get<BoxVolume>());
        EXPECT_EQ(walker->get<Animation>().is_playing(), !c.stops) << "'" << c.tag << "'";
    }
}

TEST_F(StopAnimTest, TaggedObjectWithoutAnimationIsSwallowed) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    build("Object_stop", false);
    world.dispatch_contact(*trigger, walker->get<BoxVolume>());
    EXPECT_TRUE(test::reported(*sink).empty());
}

}  // namespace
}  // namespace vm::scenery
