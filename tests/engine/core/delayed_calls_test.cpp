/*
 * Exercises calls made by name after a delay, queued on the fixture's recorder and run by
 * world.step. Each test queues calls, advances the world in frames of a sixtieth of a second and
 * compares the journal, where a call that ran leaves its entry. Time is counted in frames, so the
 * expected numbers depend on that frame length and on an empty journal when counting begins.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/recorder.h"

namespace vm {
namespace {

using test::Journal;
using test::Recorder;

constexpr double kFrame = 1.0 / 60.0;

struct DelayedCallTest : test::RecorderTest {
    // Frames until the journal gets an entry; -1 when none within `limit`.
    int frames_until_entry(int limit) {
        // The count starts at 1, so a result of 6 means the entry came during the sixth step.
        // Stepping ends there and later calls stay pending.
        for (int i = 1; i <= limit; ++i) {
            world.step(kFrame);
            if (!journal->empty()) return i;
        }
        return -1;
    }
};

TEST_F(DelayedCallTest, RunsAfterItsDelayInGameTime) {
    r->invoke("Ping", 0.1f);
    // Six frames of 1/60 s make up the 0.1 s.
    EXPECT_EQ(frames_until_entry(20), 6);
}

TEST_F(DelayedCallTest, DelayZeroRunsAfterTheCurrentHandlerNeverInsideIt) {
    r->on_update = [](Recorder& self) {
        if (self.ticks != 1) return;
        self.invoke("Ping", 0);
        self.note("handler done");
    };
    world.step(kFrame);
    // Both entries come from one step: a call with no delay waits for the handler to return, but
    // not for the next frame.
    EXPECT_EQ(*journal, (Journal{"r:handler done", "r:Ping"}));
}

TEST_F(DelayedCallTest, HonoursTheTimeScale) {
    world.clock().set_time_scale(0.5f);
    r->invoke("Ping", 0.1f);
    // At half scale a frame adds 1/120 s of game time, so 0.1 s takes twelve frames instead of
    // six.
    EXPECT_EQ(frames_until_entry(20), 12);
}

TEST_F(DelayedCallTest, UnknownOperationIsLoggedAndNothingRuns) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    r->invoke("reverseSound", 0.1f);
    EXPECT_EQ(frames_until_entry(20), -1);
    EXPECT_TRUE(sink->contains(LogLevel::Error, "cannot invoke 'reverseSound'"));
}

TEST_F(DelayedCallTest, RepeatingCallRunsUntilCancelledByName) {
    r->invoke_repeating("Repeat", 0.02f, 0.02f);
    r->invoke("Ping", 0.5f);
    for (int i = 0; i < 6; ++i)
        world.step(kFrame);
    auto repeats = std::count(journal->begin(), journal->end(), "r:Repeat");
    // Six frames cover 0.1 s, with repeats due at 0.02, 0.04, 0.06, 0.08 and 0.10 s. The fifth
    // falls on the very edge of the last frame, so four is the lower bound.
    EXPECT_GE(repeats, 4);
    r->cancel_invoke("Repeat");
    journal->clear();
    // Ping is due at frame 30 and these steps reach frame 46, so it has time to run.
    for (int i = 0; i < 40; ++i)
        world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"r:Ping"}));  // cancelling one name leaves the others
}

TEST_F(DelayedCallTest, CancellingInsideAFrameAffectsOnlyCallsNotRunYet) {
    // Three calls due in the same frame; the middle one cancels another.
    struct Case {
        const char* cancelled;
        Journal ran;
    };
    const Case cases[] = {
        // Ping already ran: cancelling it changes nothing, and Repeat runs.
        {"Ping", {"r:Ping", "r:Cancel", "r:Repeat"}},
        // Repeat is still to run in this frame: it does not.
        {"Repeat", {"r:Ping", "r:Cancel"}},
    };
    for (const Case& c : cases) {
        journal->clear();
        r->cancels = c.cancelled;
        // The three calls share one due time and run in the order they were queued, which puts
        // Cancel in the middle.
        r->invoke("Ping", 0.1f);
        r->invoke("Cancel", 0.1f);
        r->invoke("Repeat", 0.1f);
        for (int i = 0; i < 10; ++i)
            world.step(kFrame);
        EXPECT_EQ(*journal, c.ran) << "cancelling " << c.cancelled;
        // The cancelled call must leave the queue too, or it would carry over into the next case.
        EXPECT_EQ(world.delayed_calls().pending(), 0u);
    }
}

TEST_F(DelayedCallTest, FailingCallIsLoggedAndLaterCallsStillRun) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    r->invoke("Fail", 0.1f);
    r->invoke("Ping", 0.1f);
    for (int i = 0; i < 10; ++i)
        world.step(kFrame);
    // Fail was queued first for the same frame, so Ping's entry shows that the error did not cut
    // the pass short.
    EXPECT_EQ(*journal, (Journal{"r:Ping"}));
    EXPECT_TRUE(sink->contains(LogLevel::Error, "Fail failed: the reference is not set"));
}

TEST_F(DelayedCallTest, RunsOnAnInactiveObjectButNotOnADestroyedOne) {
    r->invoke("Ping", 0.1f);
    r->object().set_active(false);
    EXPECT_EQ(frames_until_entry(10), 6);
    journal->clear();
    r->invoke("Ping", 0.1f);
    r->object().destroy();
    EXPECT_EQ(frames_until_entry(20), -1);
    EXPECT_EQ(world.delayed_calls().pending(), 0u);
}

TEST_F(DelayedCallTest, PendingCallsEndWithTheirScene) {
    r->invoke("Ping", 0.5f);
    world.scenes().register_scene("Next", [](Scene& s) { s.create("Empty"); });
    ASSERT_TRUE(world.load_immediately("Next"));
    // Sixty frames are a second, twice the delay, so a call that outlived its scene would have
    // shown up.
    EXPECT_EQ(frames_until_entry(60), -1);
}

}  // namespace
}  // namespace vm
