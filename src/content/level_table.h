#pragma once
// The fifty levels of the driving scene as data (see city/level_data.h for
// what a level holds). The game ships assets/levels.json compiled in and
// checks it when it starts; a bad file is an error that names the file, the
// field and what is wrong.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/city/level_data.h"
#include "content/json_reader.h"

namespace vm::content {

using LevelDataError = DataFileError;

class LevelTable {
public:
    static constexpr int kLevelCount = 50;

    std::vector<LevelData> levels;  // entry n - 1 is level n

    // Throws LevelDataError: "<file>: <field>: <what is wrong>".
    static LevelTable parse(std::string_view text, const std::string& file);
    static LevelTable load_file(const std::filesystem::path& path);

    // The table compiled into the game (shipped_levels()); throws
    // LevelDataError when it is bad.
    static const LevelTable& shipped();
};

// How much a level holds to build, draw and simulate (its blocks, props,
// obstacles, streets and what moves), to pick the busiest one: a level's
// contents exist only once it is shown, so this reads its data.
std::size_t level_weight(const LevelData& level);
// The number (from 1) of the busiest level among those `wanted` accepts (all
// when empty); 0 when it accepts none.
int busiest_level(const LevelTable& table, const std::function<bool(int)>& wanted = {});

// The table compiled into the game, read once, or why it cannot be used.
struct ShippedLevels {
    std::shared_ptr<const LevelTable> table;  // null when it cannot be used...
    std::string error;                        // ...and then why
};
const ShippedLevels& shipped_levels();

}  // namespace vm::content
