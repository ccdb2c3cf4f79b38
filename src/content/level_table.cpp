/*
 * Turns the text of a level file into a LevelTable and weighs levels against each other. load_file
 * and shipped_levels both go through parse, which throws at the first thing wrong. shipped_levels
 * catches that error and keeps its text, so the driving scene can show it and LevelTable::shipped
 * can throw it again.
 */
#include "content/level_table.h"

#include <assets/levels_json.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/city/level_reader.h"

namespace vm::content {

// Position in the file sets the number: levels[3] is read as level 4.
LevelTable LevelTable::parse(std::string_view text, const std::string& file) {
    const nlohmann::json doc = parse_json(text, file);
    JsonReader in(file);
    in.object(doc, "(top)", {"levels"});
    const nlohmann::json& levels = in.array(in.member(doc, "(top)", "levels"), "levels");
    if (levels.size() != kLevelCount)
        in.fail("levels", "expected " + std::to_string(kLevelCount) + " levels, found " +
                              std::to_string(levels.size()));
    LevelTable table;
    table.levels.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        table.levels.push_back(
            read_level(in, levels[i], JsonReader::index("levels", i), static_cast<int>(i) + 1));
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
        // Catching inside the initialiser lets the static finish, so a failure is remembered. If
        // the error escaped, the next call would parse everything again.
        try {
            s.table = std::make_shared<const LevelTable>(
                LevelTable::parse(assets::levels_json(), assets::levels_json_file));
        } catch (const LevelDataError& e) {
            s.error = e.what();
        }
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
