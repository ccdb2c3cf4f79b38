#include "content/level_table.h"

#include <assets/levels_json.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "content/city/level_reader.h"
#include "engine/platform/memory_trim.h"

namespace vm::content {

// The file's levels are read one by one as the parser completes each, and
// each is dropped from the document once read: the whole file as a JSON tree
// takes about seven times the text (some 20 MB for the shipped one), all of
// it alive at once at start-up, where the tree of one level is a fiftieth of
// that. The errors come in the order a reading of the whole tree gives them:
// bad JSON, then the file's frame, then the count, then the first bad level.
LevelTable LevelTable::parse(std::string_view text, const std::string& file) {
    using Json = nlohmann::json;
    using Event = Json::parse_event_t;
    JsonReader in(file);
    LevelTable table;
    table.levels.reserve(kLevelCount);
    std::size_t count = 0;  // the levels array's entries, good or bad
    std::optional<DataFileError> first_error;
    bool levels_key = false;  // the top object's last key was "levels"
    bool in_levels = false;   // within the array under it
    auto take = [&](const Json& entry) {
        const std::size_t i = count++;
        if (first_error) return;
        try {
            table.levels.push_back(
                read_level(in, entry, JsonReader::index("levels", i), static_cast<int>(i) + 1));
        } catch (const DataFileError& e) {
            first_error = e;
        }
    };
    // Depth 0 is the top object, 1 its members, 2 the entries of "levels".
    auto each = [&](int depth, Event event, Json& parsed) {
        if (depth == 1 && event == Event::key) levels_key = parsed == "levels";
        if (depth == 1 && event == Event::array_start && levels_key) {
            // A repeated key replaces the earlier one, as in a whole tree.
            in_levels = true;
            table.levels.clear();
            count = 0;
            first_error.reset();
        }
        if (depth == 1 && event == Event::array_end) in_levels = false;
        if (depth != 2 || !in_levels) return true;
        if (event == Event::object_end || event == Event::array_end || event == Event::value) {
            take(parsed);
            return false;
        }
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), each);
    } catch (const Json::parse_error& e) {
        throw DataFileError(file + ": not valid JSON: " + e.what());
    }
    in.object(doc, "(top)", {"levels"});
    in.array(in.member(doc, "(top)", "levels"), "levels");
    if (count != kLevelCount)
        in.fail("levels", "expected " + std::to_string(kLevelCount) + " levels, found " +
                              std::to_string(count));
    if (first_error) throw *first_error;
    return table;
}

LevelTable LevelTable::load_file(const std::filesystem::path& path) {
    // Binary mode passes the bytes on unchanged, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

std::size_t level_weight(const LevelData& l) {
    // Roughly the draw and physics cost of each kind, relative to a street prop.
    std::size_t roads = 0;
    // Streets count by their points, so a long winding one weighs more than a short straight one.
    for (const RoadData& r : l.roads)
        roads += r.points.size();
    // For example, 10 blocks, 5 props, 2 obstacles, 8 street points, 3 walkers, 1 cut scene and 1
    // mover give 120 + 10 + 8 + 16 + 28 + 20 = 202.
    return l.blocks.size() * 12 + l.props.size() * 2 + l.obstacles.size() * 4 + roads * 2 +
           (l.walkers.size() + l.cut_scenes.size() * 4) * 4 + l.movers.size() * 20;
}

int busiest_level(const LevelTable& table, const std::function<bool(int)>& wanted) {
    int best = 0;
    std::size_t most = 0;
    for (const LevelData& l : table.levels) {
        if (wanted && !wanted(l.number)) continue;
        const std::size_t w = level_weight(l);
        // best == 0 takes the first accepted level even if it weighs nothing. After that only a
        // heavier one replaces it, so a tie goes to the lower position.
        if (best == 0 || w > most) {
            best = l.number;
            most = w;
        }
    }
    return best;
}

const ShippedLevels& shipped_levels() {
    static const ShippedLevels shipped = [] {
        ShippedLevels s;
        const std::string_view text = assets::levels_json();
        try {
            s.table = std::make_shared<const LevelTable>(
                LevelTable::parse(text, assets::levels_json_file));
        } catch (const LevelDataError& e) {
            s.error = e.what();
        }
        // Read once: the table holds what the game uses of it.
        MemoryTrim::release_read_only(text.data(), text.size());
        return s;
    }();
    return shipped;
}

const LevelTable& LevelTable::shipped() {
    const ShippedLevels& s = shipped_levels();
    if (!s.table) throw LevelDataError(s.error);
    return *s.table;
}

}  // namespace vm::content
