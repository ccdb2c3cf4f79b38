/*
 * Checks the registry that lets scenes create behaviours by class name. A table states, for each
 * class, the operations and fields it must expose, and one loop looks the class up in the global
 * ClassRegistry, compares both lists with what it finds and creates an instance.
 * content::behaviour_classes() is called ahead of the first lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/behaviour_classes.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"

namespace vm::scenery {
namespace {

TEST(SceneryClassTables, EveryClassIsKnownByNameWithItsOperationsAndFields) {
    content::behaviour_classes();
    struct Case {
        const char* name;
        std::vector<std::string> operations;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"ChangeSkybox",
         {},
         {"skybox1", "rain", "raining", "evening", "directionLight", "instance"}},
        {"CameraRotate", {}, {"target", "speedMod", "point"}},
        {"rotate", {}, {"turnSpeed"}},
        {"RG_RotateAround",
         {"StartCounting", "touchEntr", "touchLeft"},
         {"target", "distance", "xSpeed", "ySpeed", "yMinLimit", "yMaxLimit", "rotationSpeed", "x",
          "y", "position", "rotation", "isDrag", "counter", "mouseDownPosition", "mouseUpPosition",
          "xMouseMoved", "yMouseMoved", "isMove"}},
        {"CharacterMove", {}, {"movePoints", "speed", "amount"}},
        {"Move",
         {},
         {"points", "orients", "accuracy", "currentPosiition", "targetPos", "targetOr", "indexp",
          "indexo"}},
        {"StopAnim", {}, {}},
        {"SoundPlayTime",
         {},
         {"playOnAwake", "loopCheck", "timer", "waitTime", "loopTime", "loopWaitTime", "sound01",
          "audioSource"}},
    };
    for (const Case& c : cases) {
        const ClassInfo* info = ClassRegistry::global().find(c.name);
        // An unknown class ends the test here, because info is dereferenced in the checks below.
        ASSERT_NE(info, nullptr) << c.name;
        // The count and the lookups work together: a missing name fails its lookup and an extra
        // one fails the count. For rotate this pins exactly one field, turnSpeed, and no
        // operations.
        EXPECT_EQ(info->operations().size(), c.operations.size()) << c.name;
        for (const auto& op : c.operations)
            EXPECT_NE(info->find_operation(op), nullptr) << c.name << "." << op;
        EXPECT_EQ(info->fields().size(), c.fields.size()) << c.name;
        for (const auto& f : c.fields)
            EXPECT_NE(info->find_field(f), nullptr) << c.name << "." << f;
        // Scenes create them by name.
        auto made = info->create();
        ASSERT_NE(made, nullptr) << c.name;
        // The instance must report the name it was looked up by, which catches an entry wired to
        // another class's factory.
        EXPECT_EQ(made->class_info().name(), c.name);
    }
    // Class-wide values are readable without a live behaviour.
    EXPECT_TRUE(ClassRegistry::global().find("RG_RotateAround")->find_field("isDrag")->is_static);
}

}  // namespace
}  // namespace vm::scenery
