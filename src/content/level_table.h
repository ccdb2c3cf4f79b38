#pragma once
// The levels of the driving scene as data: each level's start marker, its
// road (the route of way points along its centre line), finish line,
// obstacles, scripted-animation triggers and walkers. The game ships
// assets/levels.json compiled in; a bad file is an error that names the file
// and the field at fault.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace vm::content {

class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A box volume: its centre on the ground plan, heading and size, metres and degrees.
struct BoxData {
    Vec3 position{0, 0, 0};
    float yaw = 0;
    Vec3 size{1, 1, 1};
};

struct TriggerData {
    BoxData box;
    std::string tag;  // "Anim" or "Animate"
};

struct WalkerData {
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    float speed = 1;  // m/s
};

struct LevelData {
    int number = 0;
    Vec3 start_position{0, 0, 0};
    float start_yaw = 0;
    std::vector<Vec3> route;
    BoxData finish;
    std::vector<BoxData> obstacles;
    std::vector<TriggerData> triggers;
    std::vector<WalkerData> walkers;
};

class LevelTable {
public:
    static constexpr int kLevelCount = 50;

    float road_width = 10;          // metres
    std::vector<LevelData> levels;  // entry n - 1 is level n

    // Throws LevelDataError: "<file>: <field>: <what is wrong>".
    static LevelTable parse(std::string_view text, const std::string& file);
    static LevelTable load_file(const std::filesystem::path& path);
    // The table compiled into the game, read once.
    static const LevelTable& shipped();
};

}  // namespace vm::content
