#include "content/level_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace vm::content {
namespace {

float distance_to_route(const LevelData& level, Vec3 p) {
    p.y = 0;
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < level.route.size(); ++i) {
        Vec3 a = level.route[i], ab = level.route[i + 1] - level.route[i];
        a.y = ab.y = 0;
        float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

TEST(LevelTableTest, TheShippedTableHoldsFiftyLevelsInOrder) {
    const LevelTable& table = LevelTable::shipped();
    ASSERT_EQ(table.levels.size(), 50u);
    for (std::size_t i = 0; i < table.levels.size(); ++i) {
        const LevelData& l = table.levels[i];
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_EQ(l.number, static_cast<int>(i) + 1);
        EXPECT_LT(glm::length(l.route.front() - l.start_position), 0.01f)
            << "the route starts at the start marker";
        EXPECT_LT(distance_to_route(l, l.finish.position), 0.5f)
            << "the finish line is on the road";
        EXPECT_GT(l.finish.size.x, table.road_width) << "and spans it";
        // Obstacles leave the bus (2.55 m wide) room on the road's centre line.
        for (const BoxData& o : l.obstacles)
            EXPECT_GT(distance_to_route(l, o.position), 1.3f + std::max(o.size.x, o.size.z) / 2);
    }
}

TEST(LevelTableTest, TheFirstTwoLevelsAreStraightBecauseTheirSteerControlsAreHidden) {
    for (int n : {1, 2}) {
        const LevelData& l = LevelTable::shipped().levels[n - 1];
        const Vec3 d = glm::normalize(l.route.back() - l.route.front());
        for (const Vec3& p : l.route)
            EXPECT_LT(glm::length(glm::cross(p - l.route.front(), d)), 0.01f) << n;
    }
}

// A valid one-level file's level, to be damaged field by field.
std::string level_json(int number, const std::string& override_key = "",
                       const std::string& override_value = "") {
    std::string fields[][2] = {
        {"number", std::to_string(number)},
        {"start", R"({"position":[0,0,0],"yaw":0})"},
        {"route", "[[0,0,0],[0,0,10]]"},
        {"finish", R"({"position":[0,0,8],"yaw":0,"size":[12,4,2]})"},
        {"obstacles", R"([{"position":[6,0,4],"yaw":0,"size":[1,1,1]}])"},
        {"triggers", R"([{"position":[0,1,5],"yaw":0,"size":[10,2,2],"tag":"Anim"}])"},
        {"walkers", R"([{"from":[9,0,0],"to":[9,0,9],"speed":1.4}])"},
    };
    // An empty value leaves the field out; a key of no field adds one.
    std::string out = "{";
    bool replaced = false;
    for (auto& [key, value] : fields) {
        if (key == override_key) {
            replaced = true;
            if (override_value.empty()) continue;
            value = override_value;
        }
        out += (out.size() > 1 ? "," : "") + std::string("\"") + key + "\":" + value;
    }
    if (!override_key.empty() && !replaced) out += ",\"" + override_key + "\":" + override_value;
    return out + "}";
}

std::string table_json(int count, int damaged = -1, const std::string& key = "",
                       const std::string& value = "") {
    std::string out = R"({"road_width":10,"levels":[)";
    for (int i = 1; i <= count; ++i)
        out += (i > 1 ? "," : "") + (i == damaged ? level_json(i, key, value) : level_json(i));
    return out + "]}";
}

TEST(LevelTableTest, AGoodTableReadsEveryField) {
    LevelTable t = LevelTable::parse(table_json(50), "levels.json");
    const LevelData& l = t.levels[49];
    EXPECT_EQ(l.number, 50);
    EXPECT_EQ(l.route.size(), 2u);
    EXPECT_EQ(l.finish.size, Vec3(12, 4, 2));
    ASSERT_EQ(l.obstacles.size(), 1u);
    ASSERT_EQ(l.triggers.size(), 1u);
    EXPECT_EQ(l.triggers[0].tag, "Anim");
    ASSERT_EQ(l.walkers.size(), 1u);
    EXPECT_FLOAT_EQ(l.walkers[0].speed, 1.4f);
}

struct BadCase {
    std::string text;
    std::string message;
};

TEST(LevelTableTest, BadDataNamesTheFileAndTheFieldAtFault) {
    const BadCase cases[] = {
        {"{\"levels\": [", "levels.json: not valid JSON"},
        {"[]", "levels.json: (top): expected an object, found an array"},
        {table_json(49), "levels.json: levels: expected 50 levels, found 49"},
        {R"({"levels":[]})", "levels.json: (top): missing field 'road_width'"},
        {R"({"road_width":0,"levels":[]})", "levels.json: road_width: expected a number above 0"},
        {table_json(50, 3, "number", "4"), "levels.json: levels[2].number: expected 3"},
        {table_json(50, 7, "route", "[[0,0,0]]"),
         "levels.json: levels[6].route: a route needs at least 2 way points"},
        {table_json(50, 7, "route", R"([[0,0,0],[0,"x",1]])"),
         "levels.json: levels[6].route[1][1]: expected a number, found a text"},
        {table_json(50, 9, "finish", R"({"position":[0,0],"yaw":0,"size":[1,1,1]})"),
         "levels.json: levels[8].finish.position: expected an array of 3 numbers, found 2 entries"},
        {table_json(50, 9, "finish", R"({"position":[0,0,0],"yaw":0,"size":[1,0,1]})"),
         "levels.json: levels[8].finish.size[1]: a size must be above 0"},
        {table_json(50, 12, "start", ""), "levels.json: levels[11]: missing field 'start'"},
        {table_json(50, 12, "obstacle", "[]"), "levels.json: levels[11]: unknown field 'obstacle'"},
        {table_json(50, 20, "triggers",
                    R"([{"position":[0,1,5],"yaw":0,"size":[10,2,2],"tag":"anim"}])"),
         "levels.json: levels[19].triggers[0].tag: expected \"Anim\" or \"Animate\", found "
         "\"anim\""},
        {table_json(50, 20, "walkers", R"([{"from":[9,0,0],"to":[9,0,9],"speed":-1}])"),
         "levels.json: levels[19].walkers[0].speed: expected a number above 0"},
        {table_json(50, 30, "start", R"({"position":[0,0,0],"yaw":"north"})"),
         "levels.json: levels[29].start.yaw: expected a number, found a text"},
    };
    for (const BadCase& c : cases) {
        try {
            LevelTable::parse(c.text, "levels.json");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const LevelDataError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << "wanted: " << c.message << "\n   got: " << e.what();
        }
    }
}

TEST(LevelTableTest, AFileOnDiskIsReadAndAMissingOneIsNamed) {
    test::TempDir dir;
    const auto path = dir.path() / "levels.json";
    std::ofstream(path) << table_json(50);
    EXPECT_EQ(LevelTable::load_file(path).levels.size(), 50u);
    const auto missing = dir.path() / "none.json";
    try {
        LevelTable::load_file(missing);
        ADD_FAILURE();
    } catch (const LevelDataError& e) {
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read");
    }
}

}  // namespace
}  // namespace vm::content
