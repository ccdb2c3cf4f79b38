#include "content/level_table.h"

#include <assets/levels_json.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "driving/tags.h"

namespace vm::content {

namespace {

using nlohmann::json;

// Reads one file's JSON, naming the file and the path of the field in every error.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw LevelDataError(file_ + ": " + field + ": " + what);
    }

    static std::string kind(const json& j) {
        switch (j.type()) {
            case json::value_t::null:
                return "null";
            case json::value_t::boolean:
                return "a boolean";
            case json::value_t::string:
                return "a text";
            case json::value_t::array:
                return "an array";
            case json::value_t::object:
                return "an object";
            default:
                return "a number";
        }
    }

    const json& object(const json& j, const std::string& field,
                       std::initializer_list<const char*> keys) const {
        if (!j.is_object()) fail(field, "expected an object, found " + kind(j));
        for (const auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known) fail(field, "unknown field '" + key + "'");
        }
        return j;
    }

    const json& member(const json& j, const std::string& field, const char* key) const {
        auto it = j.find(key);
        if (it == j.end()) fail(field, std::string("missing field '") + key + "'");
        return *it;
    }

    float number(const json& j, const std::string& field) const {
        if (!j.is_number()) fail(field, "expected a number, found " + kind(j));
        double v = j.get<double>();
        if (!std::isfinite(v)) fail(field, "expected a finite number");
        return static_cast<float>(v);
    }

    float positive(const json& j, const std::string& field) const {
        float v = number(j, field);
        if (!(v > 0)) fail(field, "expected a number above 0, found " + j.dump());
        return v;
    }

    Vec3 vec3(const json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != 3)
            fail(field, "expected an array of 3 numbers, found " +
                            (j.is_array() ? std::to_string(j.size()) + " entries" : kind(j)));
        return {number(j[0], field + "[0]"), number(j[1], field + "[1]"),
                number(j[2], field + "[2]")};
    }

    const json& array(const json& j, const std::string& field) const {
        if (!j.is_array()) fail(field, "expected an array, found " + kind(j));
        return j;
    }

    BoxData box(const json& j, const std::string& field,
                std::initializer_list<const char*> keys = {"position", "yaw", "size"}) const {
        object(j, field, keys);
        BoxData b;
        b.position = vec3(member(j, field, "position"), field + ".position");
        b.yaw = number(member(j, field, "yaw"), field + ".yaw");
        b.size = vec3(member(j, field, "size"), field + ".size");
        for (int i = 0; i < 3; ++i)
            if (!(b.size[i] > 0))
                fail(field + ".size[" + std::to_string(i) + "]", "a size must be above 0");
        return b;
    }

    LevelData level(const json& j, const std::string& field, int expected_number) const {
        object(j, field,
               {"number", "start", "route", "finish", "obstacles", "triggers", "walkers"});
        LevelData l;
        const json& n = member(j, field, "number");
        if (!n.is_number_integer() || n.get<long long>() != expected_number)
            fail(field + ".number", "expected " + std::to_string(expected_number) +
                                        " (levels are listed in order), found " + n.dump());
        l.number = expected_number;

        const std::string start_field = field + ".start";
        const json& start = object(member(j, field, "start"), start_field, {"position", "yaw"});
        l.start_position = vec3(member(start, start_field, "position"), start_field + ".position");
        l.start_yaw = number(member(start, start_field, "yaw"), start_field + ".yaw");

        const std::string route_field = field + ".route";
        const json& route = array(member(j, field, "route"), route_field);
        if (route.size() < 2) fail(route_field, "a route needs at least 2 way points");
        for (std::size_t i = 0; i < route.size(); ++i)
            l.route.push_back(vec3(route[i], route_field + "[" + std::to_string(i) + "]"));

        l.finish = box(member(j, field, "finish"), field + ".finish");

        const json& obstacles = array(member(j, field, "obstacles"), field + ".obstacles");
        for (std::size_t i = 0; i < obstacles.size(); ++i)
            l.obstacles.push_back(
                box(obstacles[i], field + ".obstacles[" + std::to_string(i) + "]"));

        const json& triggers = array(member(j, field, "triggers"), field + ".triggers");
        for (std::size_t i = 0; i < triggers.size(); ++i) {
            const std::string f = field + ".triggers[" + std::to_string(i) + "]";
            TriggerData t;
            t.box = box(triggers[i], f, {"position", "yaw", "size", "tag"});
            const json& tag = member(triggers[i], f, "tag");
            if (!tag.is_string()) fail(f + ".tag", "expected a text, found " + kind(tag));
            t.tag = tag.get<std::string>();
            if (t.tag != tag::kAnim && t.tag != tag::kAnimate)
                fail(f + ".tag", "expected \"Anim\" or \"Animate\", found \"" + t.tag + "\"");
            l.triggers.push_back(std::move(t));
        }

        const json& walkers = array(member(j, field, "walkers"), field + ".walkers");
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const std::string f = field + ".walkers[" + std::to_string(i) + "]";
            object(walkers[i], f, {"from", "to", "speed"});
            WalkerData w;
            w.from = vec3(member(walkers[i], f, "from"), f + ".from");
            w.to = vec3(member(walkers[i], f, "to"), f + ".to");
            w.speed = positive(member(walkers[i], f, "speed"), f + ".speed");
            l.walkers.push_back(w);
        }
        return l;
    }

private:
    std::string file_;
};

}  // namespace

LevelTable LevelTable::parse(std::string_view text, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw LevelDataError(file + ": not valid JSON: " + e.what());
    }
    Reader in(file);
    in.object(doc, "(top)", {"road_width", "levels"});
    LevelTable table;
    table.road_width = in.positive(in.member(doc, "(top)", "road_width"), "road_width");
    const json& levels = in.array(in.member(doc, "(top)", "levels"), "levels");
    if (levels.size() != kLevelCount)
        in.fail("levels", "expected " + std::to_string(kLevelCount) + " levels, found " +
                              std::to_string(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i)
        table.levels.push_back(
            in.level(levels[i], "levels[" + std::to_string(i) + "]", static_cast<int>(i) + 1));
    return table;
}

LevelTable LevelTable::load_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

const LevelTable& LevelTable::shipped() {
    static const LevelTable table = parse(assets::levels_json(), assets::levels_json_file);
    return table;
}

}  // namespace vm::content
