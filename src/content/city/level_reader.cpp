/*
 * Turns the JSON of one level into a LevelData, checking each value on the way. Every read takes
 * the value together with its field path, so that a complaint can name the exact place in the
 * data. Small helpers fetch a member and extend the path in one step; the readers of roads,
 * junctions, roundabouts and bridges build on them, and level() puts the whole together, reading
 * arrays through list(). The checks also uphold what the scene builders take for granted, such as
 * movers with at least one point. The code relies on JsonReader::fail not returning, since it goes
 * on to use the value just checked.
 */
#include "content/city/level_reader.h"

#include <nlohmann/json.hpp>

#include "engine/audio/clip_library.h"

namespace vm::content {

namespace {

using Json = JsonReader::Json;

// With a half size of 380 this is 760 m, the full width of the town; kTallest below is 120 + 10 =
// 130 m.
constexpr double kSpan = 2 * kCityHalfSize;  // the largest horizontal size
constexpr double kTallest = kCityCeiling - kCityFloor;
// Two full turns either way are accepted, and the angle is kept as written, not brought back to 0
// to 360.
constexpr Range kYaw{-720, 720};
// One range for each axis, in the order x, y, z: the ground plan is bounded by the walls, the
// height by floor and ceiling.
constexpr Range kPosition[3] = {
    {-kCityHalfSize, kCityHalfSize}, {kCityFloor, kCityCeiling}, {-kCityHalfSize, kCityHalfSize}};
constexpr Range kEuler[3] = {{-720, 720}, {-720, 720}, {-720, 720}};
constexpr Range kSeconds{0, 3600};

// Reads the fields of one level; `f` is always the path of the value read.
class LevelReader {
public:
    explicit LevelReader(const JsonReader& in) : in_(in) {}

    Vec3 position(const Json& j, const std::string& f) const { return in_.vec3(j, f, kPosition); }

    // The limits differ by axis: 760 m for x and z, 130 m for y. All three numbers are checked as
    // positive, even where the height has no use, as for blocks and water.
    Vec3 size(const Json& j, const std::string& f) const {
        const Json& a = in_.array(j, f);
        // The length is checked before a[0] to a[2] are read, so a short array is reported by its
        // path and never indexed past its end.
        if (a.size() != 3)
            in_.fail(f, "expected an array of 3 numbers, found " + std::to_string(a.size()) +
                            " entries");
        return {in_.positive(a[0], JsonReader::index(f, 0), kSpan),
                in_.positive(a[1], JsonReader::index(f, 1), kTallest),
                in_.positive(a[2], JsonReader::index(f, 2), kSpan)};
    }

    float yaw(const Json& j, const std::string& f) const { return in_.number(j, f, kYaw); }

    // get and at belong together: one fetches the member, the other names it. Both must be given
    // the same key, or an error would point at the wrong field.
    const Json& get(const Json& j, const std::string& f, std::string_view key) const {
        return in_.member(j, f, key);
    }
    std::string at(const std::string& f, std::string_view key) const {
        return f + "." + std::string(key);
    }

    // Takes the key once and uses it for both the value and its path. The key can be changed for
    // objects with several positions, such as a walker's "from" and "to".
    Vec3 position_of(const Json& j, const std::string& f, std::string_view key = "position") const {
        return position(get(j, f, key), at(f, key));
    }
    float yaw_of(const Json& j, const std::string& f) const {
        return yaw(get(j, f, "yaw"), at(f, "yaw"));
    }
    // Serves for any quantity that must be above zero, not just lengths: a walker's speed and a
    // mover's accuracy are read through it too. Without a maximum of its own, a value may go up to
    // 760.
    float length_of(const Json& j, const std::string& f, std::string_view key,
                    double max = kSpan) const {
        return in_.positive(get(j, f, key), at(f, key), max);
    }

    // min_size lets the caller demand enough points for its use: 2 for a line such as a road, 1
    // for a mover. The ranges are a reference to an array of exactly three, so a shorter table
    // does not compile; movers pass kEuler to read angles with the same code.
    std::vector<Vec3> points(const Json& j, const std::string& f, std::size_t min_size,
                             const Range (&ranges)[3] = kPosition) const {
        const Json& a = in_.array(j, f, min_size);
        std::vector<Vec3> out;
        out.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(in_.vec3(a[i], JsonReader::index(f, i), ranges));
        return out;
    }

    // The keys are a parameter because an obstacle keeps its kind beside the fields of its box; it
    // passes a longer list and still has its box read here.
    BoxData box(const Json& j, const std::string& f,
                std::initializer_list<std::string_view> keys = {"position", "yaw", "size"}) const {
        in_.object(j, f, keys);
        // Values in braces are evaluated from left to right, so with several bad fields the
        // position is reported first, then the yaw, then the size.
        return {position_of(j, f), yaw_of(j, f), size(get(j, f, "size"), at(f, "size"))};
    }

    // For poses that are an object of their own, such as "start" or "stage". Where position and
    // yaw sit among other keys, as in props and the bus stop, they are read one by one instead.
    PoseData pose(const Json& j, const std::string& f) const {
        in_.object(j, f, {"position", "yaw"});
        return {position_of(j, f), yaw_of(j, f)};
    }

    // Each entry of the array `key` of j, read by fn(entry, its field path).
    template <class T, class Fn>
    std::vector<T> list(const Json& j, const std::string& f, std::string_view key, Fn fn) const {
        // The path of the array is built once and the index added for each entry, so fn can report
        // errors inside its own entry. An empty array gives an empty vector; a level that needs
        // entries must check for that afterwards, as is done for roads.
        const std::string field = at(f, key);
        const Json& a = in_.array(get(j, f, key), field);
        std::vector<T> out;
        out.reserve(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(fn(a[i], JsonReader::index(field, i)));
        return out;
    }

    template <class E>
    E kind(const Json& j, const std::string& f, std::string_view key,
           const std::vector<std::string_view>& names) const {
        // choice gives the place of the word in names, which is cast straight to the enum. The
        // names must therefore stand in the order of the enum's values: "solid" is at 2 in the
        // list of markings, and Markings::Solid is 2. A new enum value needs its name at the same
        // place in the list.
        return static_cast<E>(in_.choice(get(j, f, key), at(f, key), names));
    }

    RoadData road(const Json& j, const std::string& f) const {
        in_.object(j, f, {"points", "width", "lanes", "pavement", "centre"});
        RoadData r;
        // A centre line needs two points to have a direction.
        r.points = points(get(j, f, "points"), at(f, "points"), 2);
        r.width = length_of(j, f, "width", 40);
        r.lanes = static_cast<int>(in_.integer(get(j, f, "lanes"), at(f, "lanes"), {1, 8}));
        // Read as a plain number, not through length_of, because 0 is allowed: a road may have no
        // pavement.
        r.pavement = in_.number(get(j, f, "pavement"), at(f, "pavement"), {0, 20});
        r.centre = kind<Markings>(j, f, "centre", {"none", "dashed", "solid", "double"});
        return r;
    }

    JunctionData junction(const Json& j, const std::string& f) const {
        in_.object(j, f,
                   {"position", "yaw", "size", "arm_left", "arm_right", "crossings", "pavement"});
        JunctionData d;
        d.position = position_of(j, f);
        d.yaw = yaw_of(j, f);
        d.size = size(get(j, f, "size"), at(f, "size"));
        d.arm_left = in_.boolean(get(j, f, "arm_left"), at(f, "arm_left"));
        d.arm_right = in_.boolean(get(j, f, "arm_right"), at(f, "arm_right"));
        d.crossings = in_.boolean(get(j, f, "crossings"), at(f, "crossings"));
        d.pavement = in_.number(get(j, f, "pavement"), at(f, "pavement"), {0, 20});
        return d;
    }

    RoundaboutData roundabout(const Json& j, const std::string& f) const {
        in_.object(j, f, {"position", "radius", "island", "arms", "arm_width", "pavement"});
        RoundaboutData d;
        d.position = position_of(j, f);
        d.radius = length_of(j, f, "radius", 100);
        d.island = length_of(j, f, "island", 100);
        // The ring's carriageway is what lies between the two radii, so 20 and 10 leave 10 m.
        // Equal radii would leave no road at all and are refused as well.
        if (d.island >= d.radius)
            in_.fail(at(f, "island"), "the island must be smaller than the ring's radius");
        const std::string arms = at(f, "arms");
        // At least two arms, so that there is a way in and another out. Each is a heading within
        // the range of a yaw.
        const Json& a = in_.array(get(j, f, "arms"), arms, 2);
        for (std::size_t i = 0; i < a.size(); ++i)
            d.arms.push_back(yaw(a[i], JsonReader::index(arms, i)));
        d.arm_width = length_of(j, f, "arm_width", 40);
        d.pavement = in_.number(get(j, f, "pavement"), at(f, "pavement"), {0, 20});
        return d;
    }

    BridgeData bridge(const Json& j, const std::string& f) const {
        in_.object(j, f,
                   {"kind", "position", "yaw", "length", "width", "height", "clear_half_width"});
        BridgeData b;
        b.kind = kind<BridgeKind>(j, f, "kind", {"rail", "foot"});
        b.position = position_of(j, f);
        b.yaw = yaw_of(j, f);
        b.length = length_of(j, f, "length");
        b.width = length_of(j, f, "width", 40);
        b.height = length_of(j, f, "height", 40);
        // Has no limit of its own, unlike width and height, so this and the length may go up to
        // the 760 m of the town.
        b.clear_half_width = length_of(j, f, "clear_half_width");
        return b;
    }

    LevelData level(const Json& j, const std::string& f, int expected_number) const {
        in_.object(j, f, {"number",      "district", "start", "route",      "roads",    "junctions",
                          "roundabouts", "bridges",  "rails", "water",      "finish",   "bus_stop",
                          "obstacles",   "blocks",   "props", "cut_scenes", "animated", "walkers",
                          "stops",       "movers",   "sounds"});
        LevelData l;
        const Json& n = get(j, f, "number");
        // The type is tested first, so the conversion is reached only for an integer: "3" as text
        // or 3.0 is refused by the first half, a wrong number by the second. dump() shows in the
        // message what was really there.
        if (!n.is_number_integer() || n.get<long long>() != expected_number)
            in_.fail(at(f, "number"), "expected " + std::to_string(expected_number) +
                                          " (levels are listed in order), found " + n.dump());
        l.number = expected_number;
        l.district = kind<District>(
            j, f, "district", {"suburb", "downtown", "oldtown", "industrial", "harbour", "park"});
        l.start = pose(get(j, f, "start"), at(f, "start"));
        // Two points are the least that give the autopilot a way to follow.
        l.route = points(get(j, f, "route"), at(f, "route"), 2);

        l.roads = list<RoadData>(j, f, "roads",
                                 [&](const Json& e, const std::string& ef) { return road(e, ef); });
        // Of the lists read by list() here, this is the one that may not be empty; a level without
        // bridges, walkers or sounds is valid.
        if (l.roads.empty()) in_.fail(at(f, "roads"), "a level needs at least one road");
        l.junctions = list<JunctionData>(
            j, f, "junctions",
            [&](const Json& e, const std::string& ef) { return junction(e, ef); });
        l.roundabouts = list<RoundaboutData>(
            j, f, "roundabouts",
            [&](const Json& e, const std::string& ef) { return roundabout(e, ef); });
        l.bridges = list<BridgeData>(
            j, f, "bridges", [&](const Json& e, const std::string& ef) { return bridge(e, ef); });
        l.rails = list<RailData>(j, f, "rails", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"points"});
            return RailData{points(get(e, ef, "points"), at(ef, "points"), 2)};
        });
        // Water has the same three fields as a box, so it is read as one and copied over. Its
        // height must pass the check for a size too, although the surface is flat.
        l.water = list<WaterData>(j, f, "water", [&](const Json& e, const std::string& ef) {
            const BoxData b = box(e, ef);
            return WaterData{b.position, b.yaw, b.size};
        });

        l.finish = box(get(j, f, "finish"), at(f, "finish"));
        const std::string stop_field = at(f, "bus_stop");
        // Keeps the checked object and its path, so the fields below are read from it without
        // looking it up again.
        const Json& stop =
            in_.object(get(j, f, "bus_stop"), stop_field, {"position", "yaw", "length"});
        l.bus_stop.pose = {position_of(stop, stop_field), yaw_of(stop, stop_field)};
        l.bus_stop.length = length_of(stop, stop_field, "length", 100);

        l.obstacles =
            list<ObstacleData>(j, f, "obstacles", [&](const Json& e, const std::string& ef) {
                ObstacleData o;
                // The longer key list makes room for "kind", which is then read from the same
                // object.
                o.box = box(e, ef, {"kind", "position", "yaw", "size"});
                o.kind = kind<ObstacleKind>(
                    e, ef, "kind",
                    {"cone", "barrier", "roadworks", "parked_car", "bollard", "broken_car"});
                return o;
            });
        l.blocks = list<BlockData>(j, f, "blocks", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"style", "position", "yaw", "size", "floors", "seed"});
            BlockData b;
            b.style = kind<BlockStyle>(
                e, ef, "style",
                {"houses", "terrace", "offices", "tower", "warehouse", "park", "plaza", "church"});
            b.position = position_of(e, ef);
            b.yaw = yaw_of(e, ef);
            b.size = size(get(e, ef, "size"), at(ef, "size"));
            const std::string floors = at(ef, "floors");
            // The storeys come as a pair, [2, 4] for two to four. The length is tested before the
            // entries are used.
            const Json& fl = in_.array(get(e, ef, "floors"), floors);
            if (fl.size() != 2)
                in_.fail(floors, "expected [fewest, most] storeys, found " +
                                     std::to_string(fl.size()) + " entries");
            b.floors_min =
                static_cast<int>(in_.integer(fl[0], JsonReader::index(floors, 0), {1, 40}));
            b.floors_max =
                static_cast<int>(in_.integer(fl[1], JsonReader::index(floors, 1), {1, 40}));
            // Equal numbers pass: [3, 3] gives every building three storeys. A pair such as [4, 2]
            // is refused, so floors_min never exceeds floors_max.
            if (b.floors_max < b.floors_min)
                in_.fail(floors, "the most storeys must not be fewer than the fewest");
            // The upper bound is the largest 32-bit unsigned value, so the cast cannot wrap one
            // seed round to another.
            b.seed = static_cast<std::uint32_t>(
                in_.integer(get(e, ef, "seed"), at(ef, "seed"), {0, 4294967295.0}));
            return b;
        });
        l.props = list<PropData>(j, f, "props", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"kind", "position", "yaw"});
            PropData p;
            p.kind = kind<PropKind>(e, ef, "kind",
                                    {"street_light", "tree", "traffic_light", "bench", "bin",
                                     "hydrant", "kiosk", "crossing_sign", "planter"});
            p.pose = {position_of(e, ef), yaw_of(e, ef)};
            return p;
        });
        l.cut_scenes =
            list<CutSceneData>(j, f, "cut_scenes", [&](const Json& e, const std::string& ef) {
                in_.object(e, ef, {"kind", "trigger", "stage", "span", "camera", "look_at"});
                CutSceneData c;
                c.kind = kind<CutSceneKind>(e, ef, "kind", {"zebra", "train"});
                c.trigger = box(get(e, ef, "trigger"), at(ef, "trigger"));
                c.stage = pose(get(e, ef, "stage"), at(ef, "stage"));
                c.span = length_of(e, ef, "span", 40);
                c.camera = position_of(e, ef, "camera");
                c.look_at = position_of(e, ef, "look_at");
                // Camera and target must be half a metre apart or more, since two points that
                // coincide give no direction to look in. A camera at (0, 3, 0) looking at (0, 1,
                // 0) is 2 m away and passes.
                if (glm::length(c.camera - c.look_at) < 0.5f)
                    in_.fail(at(ef, "look_at"),
                             "the camera must look at something away from itself");
                return c;
            });
        l.animated =
            list<AnimatedData>(j, f, "animated", [&](const Json& e, const std::string& ef) {
                in_.object(e, ef, {"kind", "trigger", "prop", "span"});
                AnimatedData a;
                a.kind = kind<AnimatedKind>(e, ef, "kind", {"barrier", "gate"});
                a.trigger = box(get(e, ef, "trigger"), at(ef, "trigger"));
                a.prop = pose(get(e, ef, "prop"), at(ef, "prop"));
                a.span = length_of(e, ef, "span", 40);
                return a;
            });
        l.walkers = list<WalkerData>(j, f, "walkers", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"from", "to", "speed"});
            // The speed has to be above zero because build_walkers divides by it to set the pace
            // of the steps; the limit is 10 m/s.
            return WalkerData{position_of(e, ef, "from"), position_of(e, ef, "to"),
                              length_of(e, ef, "speed", 10)};
        });
        l.stops = list<BoxData>(j, f, "stops",
                                [&](const Json& e, const std::string& ef) { return box(e, ef); });
        l.movers = list<MoverData>(j, f, "movers", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"kind", "points", "orients", "accuracy"});
            MoverData m;
            m.kind = kind<MoverKind>(e, ef, "kind", {"tram", "boat", "lift", "train"});
            // One entry in each list is enough, and needed: build_movers places the object at the
            // first point and orientation. The lists are not required to be equally long.
            m.points = points(get(e, ef, "points"), at(ef, "points"), 1);
            m.orients = points(get(e, ef, "orients"), at(ef, "orients"), 1, kEuler);
            // Squared metres, so the limit of 100 means a point counts as reached from at most 10
            // m away.
            m.accuracy = length_of(e, ef, "accuracy", 100);
            return m;
        });
        l.sounds = list<SoundData>(j, f, "sounds", [&](const Json& e, const std::string& ef) {
            in_.object(e, ef, {"clip", "position", "play_on_awake", "loop", "wait", "interval"});
            SoundData s;
            // choice checks the name against the clip library and returns its index, which is
            // turned back into the name. build_level_sounds can then look the clip up by a name
            // known to exist.
            s.clip = std::string(
                clips::names()[in_.choice(get(e, ef, "clip"), at(ef, "clip"), clips::names())]);
            s.position = position_of(e, ef);
            s.play_on_awake = in_.boolean(get(e, ef, "play_on_awake"), at(ef, "play_on_awake"));
            s.loop = in_.boolean(get(e, ef, "loop"), at(ef, "loop"));
            s.wait = in_.number(get(e, ef, "wait"), at(ef, "wait"), kSeconds);
            s.interval = in_.number(get(e, ef, "interval"), at(ef, "interval"), kSeconds);
            return s;
        });
        return l;
    }

private:
    // A reference, not a copy: the JsonReader must outlive this object. read_level meets that by
    // making a LevelReader for a single call.
    const JsonReader& in_;
};

}  // namespace

// The caller says which number the level must carry, so a level out of its place in the list is
// refused instead of being loaded under the wrong number.
LevelData read_level(const JsonReader& in, const Json& j, const std::string& field,
                     int expected_number) {
    return LevelReader(in).level(j, field, expected_number);
}

}  // namespace vm::content
