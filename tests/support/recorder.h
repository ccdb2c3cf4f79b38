#pragma once
// A behaviour that writes every step it receives into a shared journal, so
// tests can check the order of the scene life.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/catch_all.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/volume.h"
#include "engine/ui/gui_event.h"

namespace vm::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
    VM_BEHAVIOUR(Recorder)
public:
    std::string label;
    std::shared_ptr<Journal> journal;
    int ticks = 0;
    bool record_gui = false;
    std::int32_t last_arg = 0;
    // Optional hooks a test sets to act inside a step.
    std::function<void(Recorder&)> on_wake, on_start, on_update;

    void wake() override {
        note("wake");
        if (on_wake) on_wake(*this);
    }
    void start() override {
        note("start");
        if (on_start) on_start(*this);
    }
    void update() override {
        ++ticks;
        if (on_update) on_update(*this);
    }
    void late_update() override {}
    void on_gui(const GuiEvent& e) override {
        if (record_gui && e.type != GuiEventType::Repaint) note("gui");
    }
    void on_contact(Volume& other) override { note("contact " + other.object().tag()); }

    void Ping() { note("Ping"); }
    void Take(std::int32_t v) {
        last_arg = v;
        note("Take " + std::to_string(v));
    }
    void Fail() { throw MissingObject("the reference is not set"); }
    void Repeat() { note("Repeat"); }
    // Cancels the pending calls of the operation named in `cancels`.
    void Cancel() {
        note("Cancel");
        cancel_invoke(cancels);
    }
    // An operation with a catch-all whose second step fails.
    void Swallow() {
        catch_all([&] {
            note("Swallow");
            throw MissingObject("/R/Hint is not set");
        });
    }

    std::string cancels;

    void note(const std::string& what) {
        if (journal) journal->push_back(label + ":" + what);
    }

    // Exposed for tests of invoke and routines.
    using Behaviour::time;
};

}  // namespace vm::test

namespace vm::test {

// A scene with one recording behaviour "r" on object "R"; the journal starts
// empty after the scene's wake and start.
struct RecorderTest : ::testing::Test {
    World world;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Recorder* r = nullptr;

    void SetUp() override {
        world.scenes().register_scene("Test", [&](Scene& s) {
            r = &s.create("R").add<Recorder>();
            r->label = "r";
            r->journal = journal;
        });
        ASSERT_TRUE(world.load_immediately("Test"));
        journal->clear();
    }
};

}  // namespace vm::test
