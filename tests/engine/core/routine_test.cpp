/*
 * Runs coroutines on a recorder and checks when each kind of wait resumes and what ends a routine
 * early. The coroutines write to the recorder's journal, and world.step carries them from one wait
 * to the next. The count of active routines shows that a finished or abandoned one has left the
 * world's list and has not merely gone quiet.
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

using RoutineTest = test::RecorderTest;

// The coroutine keeps references to its parameters across waits, so the recorder and the world
// must outlive it.
Routine waits(Recorder& r, World& w) {
    r.note("begin " + std::to_string(w.clock().frame()));
    co_await next_frame();
    r.note("next " + std::to_string(w.clock().frame()));
    co_await wait_seconds(0.1);
    r.note("after 0.1s " + std::to_string(w.clock().frame()));
    co_await end_of_frame();
    r.note("end of frame " + std::to_string(w.clock().frame()));
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenStepsByFramesAndSeconds) {
    r->start_routine(waits(*r, world));
    EXPECT_EQ(*journal, (Journal{"r:begin 0"}));
    for (int i = 0; i < 10; ++i)
        world.step(kFrame);
    // The first step resumes next_frame in frame 1. A wait of 0.1 s is six more frames, hence
    // frame 7, and end_of_frame resumes within that same frame.
    EXPECT_EQ(*journal, (Journal{"r:begin 0", "r:next 1", "r:after 0.1s 7", "r:end of frame 7"}));
    EXPECT_EQ(world.routines().active(), 0u);
}

Routine end_of_this_frame(Recorder& r) {
    co_await end_of_frame();
    r.note("end of frame");
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterTheGuiPass) {
    r->on_update = [](Recorder& self) {
        // Started in the middle of a frame, from update, so a single step is enough to reach the
        // entry.
        if (self.ticks == 1) self.start_routine(end_of_this_frame(self));
    };
    r->on_start = nullptr;
    world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"r:end of frame"}));
}

Routine failing(Recorder& r) {
    co_await next_frame();
    r.note("about to fail");
    throw IndexOutOfRange("index 5 outside an array of 4");
}

TEST_F(RoutineTest, ErrorInAStepEndsTheRoutineWithALogLine) {
    auto sink = std::make_shared<MemorySink>();
    ScopedLogSink scoped(sink);
    r->start_routine(failing(*r));
    // The routine throws in the first of these frames; the other two show that it is not resumed
    // again.
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(*journal, (Journal{"r:about to fail"}));
    EXPECT_TRUE(sink->contains(LogLevel::Error, "routine failed: index 5 outside an array of 4"));
    EXPECT_EQ(world.routines().active(), 0u);
}

Routine forever(Recorder& r) {
    // The loop has no exit, so only the world can end this routine.
    for (;;) {
        co_await next_frame();
        r.note("tick");
    }
}

TEST_F(RoutineTest, EndsWhenItsOwnerIsDestroyedOrItsSceneLeft) {
    r->start_routine(forever(*r));
    world.step(kFrame);
    EXPECT_EQ(journal->size(), 1u);
    world.scenes().register_scene("Next", [](Scene& s) { s.create("Empty"); });
    ASSERT_TRUE(world.load_immediately("Next"));
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(journal->size(), 1u);
    EXPECT_EQ(world.routines().active(), 0u);
}

}  // namespace
}  // namespace vm
