/*
 * Checks how the core reports and contains failed steps. Using an unset or dead reference, a
 * missing component or a bad index throws a typed error, and catch_all ends the block at that
 * error, logs it at debug level and lets the caller go on. The remaining tests cover Instance,
 * which follows the life of one component, and ClassInfo, which finds operations and fields by
 * name.
 */
#include <gtest/gtest.h>

#include "engine/core/catch_all.h"
#include "engine/core/checked_array.h"
#include "engine/core/instance.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/recorder.h"

namespace vm {
namespace {

using test::Recorder;

TEST(CatchAll, StepsBeforeTheFailureStayDoneAndTheRestAreSkipped) {
    std::vector<int> done;
    ObjRef unwired;
    CheckedArray<ObjRef> two{ObjRef(), ObjRef()};
    catch_all([&] {
        done.push_back(1);
        two[2];  // past the end
        done.push_back(2);
    });
    // Reached only because the first failure did not leave its catch_all; each block fails on its
    // own.
    catch_all([&] {
        done.push_back(3);
        unwired->set_active(true);
        done.push_back(4);
    });
    // 2 and 4 come after the failing steps of their blocks and are missing.
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
}

TEST(CatchAll, RecordsWhatItSwallowedAtDebugLevelOnly) {
    auto sink = std::make_shared<MemorySink>();
    // Installed before the failure, as the sink keeps only what is logged while it is in place.
    ScopedLogSink scoped(sink);
    Recorder r;
    r.Swallow();
    const auto records = sink->records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, LogLevel::Debug);
    EXPECT_EQ(records[0].tag, "CatchAll");
    EXPECT_EQ(records[0].text,
              "Recorder.Swallow ended at a failed step: MissingObject: /R/Hint is not set");
    // The run's own sinks leave debug lines out unless asked for them.
    EXPECT_EQ(StderrSink(LogLevel::Warning).min_level(), LogLevel::Warning);
    EXPECT_EQ(FileSink("/dev/null").min_level(), LogLevel::Info);
}

TEST(CatchAll, NamesTheOperationFromTheCompilersFunctionName) {
    // Covers the spellings of GCC and Clang. The result is the last two named parts, without
    // return type, arguments, lambda suffix or anonymous namespace. The Clang form has a bracket
    // and a space inside the namespace's name, and its argument holds another "::", so cutting at
    // the first bracket or the last "::" would give a wrong name. With no class around it, a
    // function gets its namespace, or stands alone.
    const std::pair<const char*, const char*> cases[] = {
        {"void vm::GameManager::OnRestartClick()", "GameManager.OnRestartClick"},
        {"vm::GameManager::StartPlay()::<lambda()>", "GameManager.StartPlay"},
        {"void vm::scenery::RG_RotateAround::touchEntr()", "RG_RotateAround.touchEntr"},
        {"void vm::app::{anonymous}::Probe::Quiet()", "Probe.Quiet"},
        {"void vm::{anonymous}::helper(int)", "vm.helper"},
        {"void vm::(anonymous namespace)::Probe::Run(const std::string&)", "Probe.Run"},
        {"void free_function()", "free_function"},
    };
    for (const auto& [function, name] : cases)
        EXPECT_EQ(detail::operation_name(function), name) << function;
}

TEST(Accessors, ThrowTypedErrorsThatSayWhatIsMissing) {
    World world;
    world.scenes().register_scene("S", [](Scene& s) { s.create("Gas").create_child("Hint"); });
    ASSERT_TRUE(world.load_immediately("S"));
    SceneObject& gas = *world.find_path("/Gas");

    // The only child has index 0, so 1 is the first index past the end.
    EXPECT_THROW(gas.child(1), IndexOutOfRange);
    // EXPECT_THROW checks only the type; catching by hand lets the message be compared too.
    try {
        gas.get<BoxVolume>();
        FAIL();
    } catch (const MissingComponent& e) {
        EXPECT_STREQ(e.what(), "/Gas has no BoxVolume component");
    }
    ObjRef never;
    EXPECT_THROW(never->name(), MissingObject);
    // The handle is taken while the child lives. Once destroyed it gives DeadInstance, whereas a
    // reference that was never set gives MissingObject.
    ObjRef dead = gas.child(0).handle();
    gas.child(0).destroy();
    EXPECT_THROW(dead->name(), DeadInstance);
    EXPECT_FALSE(dead.alive());
    // A negative index is caught like one past the end. The extra parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_THROW((CheckedArray<int>{1, 2, 3}[-1]), IndexOutOfRange);
}

TEST(Instance, IsSetAndAliveOnlyWhileItsObjectLives) {
    World world;
    Recorder* r = nullptr;
    world.scenes().register_scene("S", [&](Scene& s) { r = &s.create("Manager").add<Recorder>(); });
    world.scenes().register_scene("Other", [](Scene& s) { s.create("Nothing"); });
    ASSERT_TRUE(world.load_immediately("S"));

    Instance<Recorder> instance("Recorder");
    EXPECT_FALSE(instance.exists());
    // An Instance that was never set also throws DeadInstance, unlike an unset ObjRef.
    EXPECT_THROW(instance->Ping(), DeadInstance);
    instance.set(*r);
    EXPECT_TRUE(instance.exists());
    EXPECT_EQ(instance.get(), r);
    // Loading the other scene ends the Recorder's life, so r dangles from here on and must not be
    // used.
    ASSERT_TRUE(world.load_immediately("Other"));
    EXPECT_FALSE(instance.exists());
    try {
        instance->Ping();
        FAIL();
    } catch (const DeadInstance& e) {
        EXPECT_STREQ(e.what(), "no live Recorder instance");
    }
}

TEST(ClassInfo, ResolvesOperationsAndFieldsByName) {
    // Has to run before the lookup, or the registry may not know the class yet.
    Recorder::static_class_info();  // classes register when first defined
    const ClassInfo* info = ClassRegistry::global().find("Recorder");
    ASSERT_NE(info, nullptr);
    Recorder r;
    r.ticks = 7;
    info->find_operation("Take")->call(r, 12);
    EXPECT_EQ(r.last_arg, 12);
    EXPECT_TRUE(info->find_operation("Take")->takes_int);
    EXPECT_FALSE(info->find_operation("Ping")->takes_int);
    EXPECT_EQ(info->find_operation("take"), nullptr);  // names are exact
    // The access refers to the field inside r, so it reads the 7 set above.
    FieldAccess ticks = info->find_field("ticks")->access(&r);
    ASSERT_NE(ticks.as<int>(), nullptr);
    EXPECT_EQ(*ticks.as<int>(), 7);
    // Asking for the wrong type gives null, not a converted value.
    EXPECT_EQ(ticks.as<float>(), nullptr);
    EXPECT_NE(info->create(), nullptr);
}

}  // namespace
}  // namespace vm
