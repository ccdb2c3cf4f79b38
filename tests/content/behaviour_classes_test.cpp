#include "content/behaviour_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"

namespace vm::content {
namespace {

namespace fs = std::filesystem;

// Every class declared with VM_BEHAVIOUR(Name) in a header under src/.
std::set<std::string> declared_classes() {
    constexpr std::string_view kMacro = "VM_BEHAVIOUR(";
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VM_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // "    VM_BEHAVIOUR(GameManager)"; the macro's own #define is not a class.
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, kMacro.size(), kMacro) != 0)
                continue;
            const auto name = start + kMacro.size();
            const auto close = line.find(')', name);
            if (close != std::string::npos) names.insert(line.substr(name, close - name));
        }
    }
    return names;
}

TEST(BehaviourClasses, EveryClassTheGameDeclaresIsOnTheOneList) {
    const std::set<std::string> declared = declared_classes();
    // The scan itself must see the game's classes, or the check below is empty.
    ASSERT_TRUE(declared.count("GameManager") && declared.count("rotate")) << declared.size();

    std::set<std::string> listed;
    for (const ClassInfo* info : behaviour_classes()) {
        EXPECT_TRUE(listed.insert(info->name()).second) << info->name() << " is listed twice";
        // Known by name, and creatable by name for scene data.
        EXPECT_NE(ClassRegistry::global().find(info->name()), nullptr) << info->name();
        auto made = info->create();
        ASSERT_NE(made, nullptr) << info->name();
        EXPECT_EQ(made->class_info().name(), info->name());
    }
    for (const std::string& name : declared)
        EXPECT_TRUE(listed.count(name)) << name << " is declared but not in behaviour_classes()";
    for (const std::string& name : listed)
        EXPECT_TRUE(declared.count(name)) << name << " is listed but not declared under src/";
}

}  // namespace
}  // namespace vm::content
