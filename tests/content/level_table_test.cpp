/*
 * Checks that a level table is read from JSON and that bad input is refused with an error naming
 * the file, the field's path and the reason. Fields holds the JSON text of one valid level, and
 * table_json joins such levels into a whole file, with one of them damaged if asked. The refusals
 * compare the start of a LevelDataError's message, where levels count from 0, while the helpers
 * here count them from 1. The first two tests use the levels compiled into the program instead,
 * and the second needs Linux's /proc to measure memory.
 */
#include "content/level_table.h"

#include <gtest/gtest.h>

#include <assets/levels_json.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/memory_trim.h"
#include "support/temp_dir.h"

namespace vm::content {
namespace {

TEST(LevelTableTest, TheShippedFileLoads) {
    const ShippedLevels& shipped = shipped_levels();
    // A failed load leaves the table null and the reason in error, so this stops before the null
    // pointer is followed and prints why.
    ASSERT_TRUE(shipped.table) << shipped.error;
    EXPECT_EQ(shipped.error, "");
    ASSERT_EQ(shipped.table->levels.size(), 50u);
    // A level's number is its index plus one, so index 0 holds level 1 and index 49 holds level
    // 50. A swapped or repeated level fails here even though the count is right.
    for (std::size_t i = 0; i < shipped.table->levels.size(); ++i)
        EXPECT_EQ(shipped.table->levels[i].number, static_cast<int>(i) + 1);
    // The addresses are compared, not the contents: both ways in must give the one table, not a
    // second reading or a copy.
    EXPECT_EQ(&LevelTable::shipped(), shipped.table.get());
}

// The first two numbers in statm are the process's total and resident sizes, counted in pages,
// hence the multiplication by the page size. If the file cannot be read, both stay 0 and so does
// the result.
std::size_t resident_bytes() {
    std::size_t pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Once read, the text compiled in leaves the resident size (it is megabytes)
// and still reads the same, should anything read it again.
TEST(LevelTableTest, TheShippedTextLeavesMemoryOnceReadAndReadsTheSameAfter) {
    ASSERT_TRUE(shipped_levels().table);
    const std::string_view text = assets::levels_json();
    // Over 1 MiB of text means the drop asked for below is at least half a MiB, large enough to
    // stand out from small changes elsewhere in the process.
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    // Mixes each byte into a running hash. The multiplication between bytes makes their order
    // count, so moved bytes would change the result as well as altered ones.
    auto sum = [&] {
        std::uint64_t h = 1469598103934665603ull;
        for (char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    };
    const std::uint64_t before = sum();  // every page read, so resident
    const std::size_t resident = resident_bytes();
    // The order of steps matters: the hash brings the pages in, the size is taken, the pages are
    // released, and the size is taken again before the second hash. Hashing earlier would bring
    // the pages back and hide the drop.
    MemoryTrim::release_read_only(text.data(), text.size());
    // The drop is written as an addition because the sizes are unsigned: had memory grown,
    // subtracting would wrap to a huge number and pass. Half the text is enough, which leaves room
    // for other memory that grows meanwhile.
    EXPECT_LT(resident_bytes() + text.size() / 2, resident);
    EXPECT_EQ(sum(), before);
}

// The fields of one valid level, to be damaged one at a time.
struct Fields {
    // Key and raw JSON text, written out in this order. As the values are not typed, a test can
    // put in a wrong type or a number too large for a float. The value "#" is replaced by the
    // level's number when the text is made.
    std::vector<std::pair<std::string, std::string>> entries = {
        {"number", "#"},  // the level's own number
        {"district", R"("oldtown")"},
        {"start", R"({"position":[0,0,0],"yaw":0})"},
        {"route", "[[0,0,0],[0,0,10]]"},
        {"roads",
         R"([{"points":[[0,0,-5],[0,0,60]],"width":7,"lanes":2,"pavement":3,"centre":"dashed"}])"},
        {"junctions", R"([{"position":[0,0,30],"yaw":0,"size":[7,0.1,6.4],"arm_left":true,)"
                      R"("arm_right":false,"crossings":true,"pavement":3}])"},
        {"roundabouts", R"([{"position":[0,0,90],"radius":20,"island":11,"arms":[180,90],)"
                        R"("arm_width":7,"pavement":3}])"},
        {"bridges", R"([{"kind":"rail","position":[0,0,40],"yaw":90,"length":60,"width":8,)"
                    R"("height":6.5,"clear_half_width":8}])"},
        {"rails", R"([{"points":[[-50,0,20],[50,0,20]]}])"},
        {"water", R"([{"position":[60,0,0],"yaw":0,"size":[40,1,60]}])"},
        {"finish", R"({"position":[0,2,8],"yaw":0,"size":[9,4,2]})"},
        {"bus_stop", R"({"position":[5.4,0,11],"yaw":270,"length":15})"},
        {"obstacles", R"([{"kind":"cone","position":[3,0.4,4],"yaw":0,"size":[0.45,0.75,0.45]}])"},
        {"blocks", R"([{"style":"terrace","position":[20,0,20],"yaw":270,"size":[30,1,14],)"
                   R"("floors":[3,5],"seed":7}])"},
        {"props", R"([{"kind":"street_light","position":[4.1,0,2],"yaw":270}])"},
        {"cut_scenes",
         R"([{"kind":"zebra","trigger":{"position":[0,1.25,5],"yaw":0,"size":[8,2.5,2]},)"
         R"("stage":{"position":[0,0,27],"yaw":0},"span":7,"camera":[6,2.8,36],)"
         R"("look_at":[0,1,27]}])"},
        {"animated",
         R"([{"kind":"barrier","trigger":{"position":[0,1.25,40],"yaw":0,"size":[8,2.5,2]},)"
         R"("prop":{"position":[3.9,0,70],"yaw":0},"span":7.4}])"},
        {"walkers", R"([{"from":[9,0,0],"to":[9,0,9],"speed":1.4}])"},
        {"stops", R"([{"position":[9,1,9],"yaw":0,"size":[1.6,2,1.6]}])"},
        {"movers",
         R"([{"kind":"tram","points":[[20,0,0],[20,0,8]],"orients":[[0,0,0]],"accuracy":6}])"},
        {"sounds",
         R"([{"clip":"church_bells","position":[0,3,0],"play_on_awake":false,"loop":true,)"
         R"("wait":4,"interval":30}])"},
    };

    // Replaces one field's value ("" leaves it out); an unknown key is added.
    Fields& with(const std::string& key, const std::string& value) {
        // Changes the first entry with this key and returns at once, so the iterator that erase
        // makes invalid is not used again.
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->first != key) continue;
            if (value.empty())
                entries.erase(it);
            else
                it->second = value;
            // Returning the object itself lets a call be chained on a temporary, as in
            // Fields().with(...).json(n). The reference must not be kept beyond that full
            // expression, since the temporary dies with it.
            return *this;
        }
        // Reached when no entry has the key, which is how a test adds an unknown field. The value
        // must not be empty here: it would be written as a key with nothing after its colon, which
        // is not JSON.
        entries.push_back({key, value});
        return *this;
    }
    // Only the value "#" takes the number given: json(7) writes "number":7, but after
    // with("number", "4") it writes 4 whatever the level, which is how a wrong number is tested.
    std::string json(int number) const {
        std::string out = "{";
        // The text starts as a lone brace, so its size is 1 just for the first entry, and each
        // later one gets a comma before it.
        for (const auto& [key, value] : entries)
            out += (out.size() > 1 ? "," : "") + std::string("\"") + key +
                   "\":" + (value == "#" ? std::to_string(number) : value);
        return out + "}";
    }
};

// Makes levels 1 to count, with damage standing in for the level numbered damaged. That number
// counts from 1, so 3 shows up in errors as levels[2]. The default of -1 matches no level, and the
// table is then valid if count is 50.
std::string table_json(int count, int damaged = -1, const Fields& damage = {}) {
    std::string out = R"({"levels":[)";
    // The damaged level is also written with its own number i, so the field that was changed is
    // the only thing wrong with it.
    for (int i = 1; i <= count; ++i)
        out += (i > 1 ? "," : "") + (i == damaged ? damage.json(i) : Fields().json(i));
    return out + "]}";
}

TEST(LevelTableTest, AGoodTableReadsEveryField) {
    const LevelTable t = LevelTable::parse(table_json(50), "levels.json");
    // The last level is looked at, as reaching it means that the 49 before it were accepted too.
    // They share the same fields and differ only in number.
    const LevelData& l = t.levels[49];
    EXPECT_EQ(l.number, 50);
    EXPECT_EQ(l.district, District::OldTown);
    EXPECT_EQ(l.route.size(), 2u);
    ASSERT_EQ(l.roads.size(), 1u);
    EXPECT_EQ(l.roads[0].lanes, 2);
    EXPECT_EQ(l.roads[0].centre, Markings::Dashed);
    ASSERT_EQ(l.junctions.size(), 1u);
    EXPECT_TRUE(l.junctions[0].arm_left);
    EXPECT_FALSE(l.junctions[0].arm_right);
    ASSERT_EQ(l.roundabouts.size(), 1u);
    EXPECT_EQ(l.roundabouts[0].arms.size(), 2u);
    // at(0) throws on an empty list, so a field that was not read fails the test instead of being
    // read out of bounds. Plain [0] is used only once the list is known to have an entry.
    EXPECT_EQ(l.bridges.at(0).kind, BridgeKind::Rail);
    EXPECT_EQ(l.rails.at(0).points.size(), 2u);
    EXPECT_EQ(l.finish.size, Vec3(9, 4, 2));
    EXPECT_FLOAT_EQ(l.bus_stop.length, 15);
    EXPECT_EQ(l.obstacles.at(0).kind, ObstacleKind::Cone);
    EXPECT_EQ(l.blocks.at(0).style, BlockStyle::Terrace);
    EXPECT_EQ(l.blocks[0].floors_max, 5);
    EXPECT_EQ(l.blocks[0].seed, 7u);
    EXPECT_EQ(l.props.at(0).kind, PropKind::StreetLight);
    EXPECT_EQ(l.cut_scenes.at(0).kind, CutSceneKind::Zebra);
    // An exact comparison works here because the 2.8 in the text ends up as the same float as the
    // literal 2.8f.
    EXPECT_EQ(l.cut_scenes[0].camera, Vec3(6, 2.8f, 36));
    EXPECT_EQ(l.animated.at(0).kind, AnimatedKind::Barrier);
    EXPECT_FLOAT_EQ(l.walkers.at(0).speed, 1.4f);
    EXPECT_EQ(l.stops.size(), 1u);
    EXPECT_EQ(l.movers.at(0).kind, MoverKind::Tram);
    EXPECT_EQ(l.movers[0].points.size(), 2u);
    EXPECT_EQ(l.sounds.at(0).clip, "church_bells");
    EXPECT_TRUE(l.sounds[0].loop);
    EXPECT_FLOAT_EQ(l.sounds[0].interval, 30);
}

// A whole file's text and the beginning of the error it must give. A message may stop early, as
// "expected a whole number within 0 to" does, so that the upper limit is not pinned here.
struct BadCase {
    std::string text;
    std::string message;
};

// Each text is refused, with an error that starts with its message.
void expect_refused(std::span<const BadCase> cases) {
    for (const BadCase& c : cases) {
        try {
            LevelTable::parse(c.text, "levels.json");
            // Reached only if parse returns. This records a failure without leaving the loop, so
            // the remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const LevelDataError& e) {
            // Searching backwards from position 0 can match only at the very start, so the result
            // is 0 for a prefix and npos for anything else.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u)
                << "wanted: " << c.message << "\n   got: " << e.what();
        }
    }
}

TEST(LevelTableTest, BadDataNamesTheFileTheFieldAndTheReason) {
    // Level counts from 1 as in table_json, so damage to level 3 is expected at levels[2]. The
    // value is JSON text, so a string in it needs its own quotes.
    auto damaged = [](int level, const std::string& key, const std::string& value) {
        return table_json(50, level, Fields().with(key, value));
    };
    // Some cases are well-formed JSON of the right types that breaks a rule between values: an
    // island of 11 in a roundabout of radius 9, storeys from 5 down to 3, or a camera placed at
    // the very point it looks at. The 'obstacle' case leaves the valid 'obstacles' in place, so
    // the unknown key is the only fault.
    const BadCase cases[] = {
        {"{\"levels\": [", "levels.json: not valid JSON"},
        {"[]", "levels.json: (top): expected an object, found an array"},
        {table_json(49), "levels.json: levels: expected 50 levels, found 49"},
        {R"({"levels":[],"road_width":10})", "levels.json: (top): unknown field 'road_width'"},
        {damaged(3, "number", "4"), "levels.json: levels[2].number: expected 3"},
        {damaged(4, "district", R"("Downtown")"),
         "levels.json: levels[3].district: expected one of \"suburb\", \"downtown\""},
        {damaged(7, "route", "[[0,0,0]]"),
         "levels.json: levels[6].route: expected at least 2 entries, found 1"},
        {damaged(7, "route", R"([[0,0,0],[0,"x",1]])"),
         "levels.json: levels[6].route[1][1]: expected a number, found a text"},
        {damaged(9, "finish", R"({"position":[0,0],"yaw":0,"size":[1,1,1]})"),
         "levels.json: levels[8].finish.position: expected an array of 3 numbers, found 2 entries"},
        {damaged(9, "finish", R"({"position":[0,0,0],"yaw":0,"size":[1,0,1]})"),
         "levels.json: levels[8].finish.size[1]: expected a number above 0"},
        {damaged(9, "finish", R"({"position":[0,0,0],"yaw":0,"size":[1,-2,1]})"),
         "levels.json: levels[8].finish.size[1]: expected a number above 0"},
        {damaged(12, "start", ""), "levels.json: levels[11]: missing field 'start'"},
        {damaged(12, "obstacle", "[]"), "levels.json: levels[11]: unknown field 'obstacle'"},
        {damaged(13, "roads", "[]"),
         "levels.json: levels[12].roads: a level needs at least one road"},
        {damaged(13, "roads",
                 R"([{"points":[[0,0,0],[0,0,9]],"width":7,"lanes":2.5,"pavement":3,)"
                 R"("centre":"dashed"}])"),
         "levels.json: levels[12].roads[0].lanes: expected a whole number, found 2.5"},
        {damaged(14, "roundabouts",
                 R"([{"position":[0,0,0],"radius":9,"island":11,"arms":[0,90],)"
                 R"("arm_width":7,"pavement":3}])"),
         "levels.json: levels[13].roundabouts[0].island: the island must be smaller"},
        {damaged(15, "blocks",
                 R"([{"style":"terrace","position":[0,0,0],"yaw":0,"size":[9,1,9],)"
                 R"("floors":[5,3],"seed":1}])"),
         "levels.json: levels[14].blocks[0].floors: the most storeys must not be fewer"},
        {damaged(15, "blocks",
                 R"([{"style":"terrace","position":[0,0,0],"yaw":0,"size":[9,1,9],)"
                 R"("floors":[3,5],"seed":-1}])"),
         "levels.json: levels[14].blocks[0].seed: expected a whole number within 0 to"},
        {damaged(20, "cut_scenes",
                 R"([{"kind":"zebra","trigger":{"position":[0,1,5],"yaw":0,)"
                 R"("size":[10,2,2]},"stage":{"position":[0,0,9],"yaw":0},)"
                 R"("span":7,"camera":[0,1,9],"look_at":[0,1,9]}])"),
         "levels.json: levels[19].cut_scenes[0].look_at: the camera must look at something"},
        {damaged(20, "walkers", R"([{"from":[9,0,0],"to":[9,0,9],"speed":-1}])"),
         "levels.json: levels[19].walkers[0].speed: expected a number above 0"},
        {damaged(21, "movers", R"([{"kind":"tram","points":[],"orients":[[0,0,0]],"accuracy":1}])"),
         "levels.json: levels[20].movers[0].points: expected at least 1 entries, found 0"},
        {damaged(22, "sounds",
                 R"([{"clip":"church_bells","position":[0,3,0],"play_on_awake":1,)"
                 R"("loop":true,"wait":4,"interval":30}])"),
         "levels.json: levels[21].sounds[0].play_on_awake: expected true or false, found a number"},
        {damaged(30, "start", R"({"position":[0,0,0],"yaw":"north"})"),
         "levels.json: levels[29].start.yaw: expected a number, found a text"},
    };
    expect_refused(cases);
}

// The levels are read as the parser completes each, yet a file tells what is
// wrong with it as a reading of its whole tree would: bad JSON before
// anything, the file's frame and count before its levels, the first bad
// level of several, an entry that is no object by its place.
TEST(LevelTableTest, LevelsReadOneByOneFailInTheOrderOfTheWholeFile) {
    // The levels' entries, level n's text from `text` where it gives one.
    auto entries = [](int count, const std::function<std::string(int)>& text) {
        // An empty string from text asks for the valid level, so a callback has to answer only for
        // the levels it spoils.
        std::string out;
        for (int i = 1; i <= count; ++i) {
            std::string t = text(i);
            out += (i > 1 ? "," : "") + (t.empty() ? Fields().json(i) : t);
        }
        return out;
    };
    auto none = [](int) { return std::string(); };
    auto bad_district = [](int n) { return Fields().with("district", "1").json(n); };
    auto bad_yaw = [](int n) {
        return Fields().with("start", R"({"position":[0,0,0],"yaw":"north"})").json(n);
    };
    // Two levels are bad in different fields. The error must be about level 3's district, so the
    // order of the levels decides, and level 7's yaw goes unmentioned.
    auto bad_3_and_7 = [&](int n) {
        return n == 3 ? bad_district(n) : n == 7 ? bad_yaw(n) : std::string();
    };
    auto bad_4 = [&](int n) { return n == 4 ? bad_district(n) : std::string(); };
    // In the first three cases level 4 is bad as well, but the fault that must be told comes from
    // the file as a whole: text that breaks off after the list, 49 levels, or an unknown field
    // after the levels. An error found while reading a level therefore has to wait until the end.
    // Where 7 or [] stands for the first level, 49 good ones follow, so the count of 50 is right
    // and only the entry's type is wrong.
    const BadCase cases[] = {
        {R"({"levels":[)" + entries(50, bad_4) + "],", "levels.json: not valid JSON"},
        {R"({"levels":[)" + entries(49, bad_4) + "]}",
         "levels.json: levels: expected 50 levels, found 49"},
        {R"({"levels":[)" + entries(50, bad_4) + R"(],"x":1})",
         "levels.json: (top): unknown field 'x'"},
        {R"({"levels":[)" + entries(50, bad_3_and_7) + "]}",
         "levels.json: levels[2].district: expected a text, found a number"},
        {R"({"levels":[7,)" + entries(49, none) + "]}",
         "levels.json: levels[0]: expected an object, found a number"},
        {R"({"levels":[[],)" + entries(49, none) + "]}",
         "levels.json: levels[0]: expected an object, found an array"},
        {R"({"levels":{"first":)" + Fields().json(1) + "}}",
         "levels.json: levels: expected an array, found an object"},
    };
    expect_refused(cases);
    // A key given twice counts once, its last value, as in the whole tree.
    const LevelTable t = LevelTable::parse(
        R"({"levels":[)" + bad_yaw(1) + R"(],"levels":[)" + entries(50, none) + "]}",
        "levels.json");
    // The first list holds a single level with a bad yaw. Had it counted, the parse would have
    // thrown for the yaw or for the count, so getting here with 50 levels shows that the second
    // list replaced it.
    ASSERT_EQ(t.levels.size(), 50u);
    EXPECT_EQ(t.levels[49].number, 50);
}

// A double beyond a float's range used to pass a check made before the
// narrowing and become infinity in the game; a place outside the town, or a
// size of nothing, makes a level that cannot be played.
TEST(LevelTableTest, NumbersAreCheckedAsTheGameKeepsThemAndBoundedToTheTown) {
    // Two kinds of value: 1e39 is a finite double but beyond a float's largest, about 3.4e38,
    // while 381, -400 or 99 storeys fit their types and are refused for their size. The field is
    // the path expected in the error, down to the index within an array.
    const struct {
        std::string key, value, field;
    } cases[] = {
        {"start", R"({"position":[1e39,0,0],"yaw":0})", "levels[4].start.position[0]"},
        {"start", R"({"position":[0,0,-1e308],"yaw":0})", "levels[4].start.position[2]"},
        {"start", R"({"position":[0,0,0],"yaw":1e39})", "levels[4].start.yaw"},
        {"start", R"({"position":[381,0,0],"yaw":0})", "levels[4].start.position[0]"},
        {"start", R"({"position":[0,500,0],"yaw":0})", "levels[4].start.position[1]"},
        {"route", "[[0,0,0],[0,0,-400]]", "levels[4].route[1][2]"},
        {"finish", R"({"position":[0,2,8],"yaw":0,"size":[1e39,4,2]})", "levels[4].finish.size[0]"},
        {"finish", R"({"position":[0,2,8],"yaw":0,"size":[9,4,900]})", "levels[4].finish.size[2]"},
        {"walkers", R"([{"from":[9,0,0],"to":[9,0,9],"speed":1e300}])",
         "levels[4].walkers[0].speed"},
        {"sounds",
         R"([{"clip":"dog_bark","position":[0,3,0],"play_on_awake":false,"loop":true,)"
         R"("wait":-1,"interval":30}])",
         "levels[4].sounds[0].wait"},
        {"movers", R"([{"kind":"boat","points":[[0,0,0]],"orients":[[1e39,0,0]],"accuracy":1}])",
         "levels[4].movers[0].orients[0][0]"},
        {"blocks",
         R"([{"style":"park","position":[0,0,0],"yaw":0,"size":[9,1,9],)"
         R"("floors":[1,99],"seed":1}])",
         "levels[4].blocks[0].floors[1]"},
    };
    for (const auto& c : cases) {
        try {
            // Level 5 is the damaged one, which is why the paths in the table begin with
            // levels[4].
            LevelTable::parse(table_json(50, 5, Fields().with(c.key, c.value)), "levels.json");
            ADD_FAILURE() << "accepted " << c.field << " = " << c.value;
        } catch (const LevelDataError& e) {
            const std::string what = e.what();
            // The path and the word after it are checked but not the limits, so a bound can be
            // reworded without touching this test. A wrong index would fail, since the colon must
            // follow the path directly.
            EXPECT_EQ(what.rfind("levels.json: " + c.field + ": expected", 0), 0u) << what;
        }
    }
}

TEST(LevelTableTest, AFileOnDiskIsReadAndAMissingOneIsNamed) {
    test::TempDir dir;
    const auto path = dir.path() / "levels.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load_file opens the file. A named stream would still be open then, perhaps with text not yet
    // written.
    std::ofstream(path) << table_json(50);
    EXPECT_EQ(LevelTable::load_file(path).levels.size(), 50u);
    const auto missing = dir.path() / "none.json";
    try {
        LevelTable::load_file(missing);
        ADD_FAILURE();
    } catch (const LevelDataError& e) {
        // The whole message is compared, and it must carry the full path rather than the file's
        // name alone.
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read");
    }
}

}  // namespace
}  // namespace vm::content
