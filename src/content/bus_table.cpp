/*
 * Turns JSON text into checked bus entries. BusTable::parse hands each element of `buses` to a
 * Reader, whose methods nest as the document does: bus calls livery, body, wheels and handling,
 * and these read single values through measure, count and colour. The path of the field travels
 * down with each call, so a failure can name the exact spot. Single values are held to their
 * ranges first, then to the rules that tie them to others. An entry's place in the array is its
 * bus index, which also picks the garage price it must match.
 */
#include "content/bus_table.h"

#include <assets/buses_json.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "driving/camera_change.h"
#include "menu/gui_manager.h"

namespace vm::content {

namespace {

using nlohmann::json;

// Names longer than this do not fit the garage's card or the destination sign.
constexpr std::size_t kMaxNameLength = 20;
// The roads leave a bus this wide room beside every obstacle (metres).
constexpr double kMaxWidth = 2.55;
// A double-decker needs this much height for its two floors (metres).
constexpr float kTwoDeckHeight = 4.0f;
// Room between a wheel's centre line and the body's side, for the tyre (metres).
constexpr float kTyreHalfWidth = 0.15f;

// Takes either case, so 'a' and 'A' both give 10; -1 marks a character that is no hex digit, which
// colour tests for.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Adds the buses' own rules to JsonReader and keeps no state of its own; the inherited constructor
// takes the file's name for the messages.
class Reader : public JsonReader {
public:
    using JsonReader::JsonReader;

    // The bounds and the result are in the unit the JSON uses (kN, kW, km/h, degrees);
    // vehicle_tuning converts to newtons, watts and metres per second later.
    float measure(const json& j, const std::string& field, double lo, double hi) const {
        return JsonReader::number(j, field, Range{lo, hi});
    }
    int count(const json& j, const std::string& field, int lo, int hi) const {
        return static_cast<int>(JsonReader::integer(j, field, Range{double(lo), double(hi)}));
    }

    // "#RRGGBB", opaque.
    Color colour(const json& j, const std::string& field) const {
        const std::string s = text(j, field);
        int channels[3] = {};
        // The length is tested first, so the loop below can index up to s[6] without a check of
        // its own.
        bool ok = s.size() == 7 && s[0] == '#';
        for (int i = 0; ok && i < 3; ++i) {
            const int hi = hex_digit(s[1 + 2 * i]);
            const int lo = hex_digit(s[2 + 2 * i]);
            ok = hi >= 0 && lo >= 0;
            // Two digits make one channel: "1A" is 1 * 16 + 10 = 26. A bad digit leaves a
            // meaningless number here, but `ok` is then false and the colour is refused before it
            // is used.
            channels[i] = hi * 16 + lo;
        }
        if (!ok) fail(field, "expected a colour \"#RRGGBB\", found \"" + s + "\"");
        return Color::from_bytes(channels[0], channels[1], channels[2], 255);
    }

    // Serves a bus's kind as well as its name, so both keep to the same limit.
    std::string name(const json& j, const std::string& field) const {
        std::string s = text(j, field);
        if (s.empty()) fail(field, "expected a name, found an empty text");
        if (s.size() > kMaxNameLength)
            fail(field, "at most " + std::to_string(kMaxNameLength) +
                            " characters fit the card, found " + std::to_string(s.size()));
        return s;
    }

    BusLivery livery(const json& j, const std::string& f) const {
        object(j, f, {"body", "stripe", "roof", "skirt"});
        BusLivery l;
        l.body = colour(member(j, f, "body"), f + ".body");
        l.stripe = colour(member(j, f, "stripe"), f + ".stripe");
        l.roof = colour(member(j, f, "roof"), f + ".roof");
        l.skirt = colour(member(j, f, "skirt"), f + ".skirt");
        return l;
    }

    BusBody body(const json& j, const std::string& f) const {
        object(j, f, {"style", "length", "width", "height", "window_sill", "decks", "doors"});
        BusBody b;
        // The cast takes the chosen word's position as the enumerator's value, so this list must
        // stay in the order of BusStyle: Midi, City, Coach.
        b.style = static_cast<BusStyle>(
            choice(member(j, f, "style"), f + ".style", {"midi", "city", "coach"}));
        b.length = measure(member(j, f, "length"), f + ".length", 7, 15);
        b.width = measure(member(j, f, "width"), f + ".width", 2, kMaxWidth);
        b.height = measure(member(j, f, "height"), f + ".height", 2.5, 4.6);
        b.window_sill = measure(member(j, f, "window_sill"), f + ".window_sill", 0.9, 2.2);
        b.decks = count(member(j, f, "decks"), f + ".decks", 1, 2);
        b.doors = count(member(j, f, "doors"), f + ".doors", 1, 3);
        // Exactly 4 m passes. The message spells the figure out, so it has to change together with
        // kTwoDeckHeight.
        if (b.decks == 2 && b.height < kTwoDeckHeight)
            fail(f + ".height", "two decks need at least 4 m, found " + j["height"].dump());
        // A metre of window at least under the roof band (the lower deck's,
        // under the upper floor, on a double-decker).
        const float window_top = b.decks == 2 ? kBusUpperDeckFloor : b.height - kBusRoofBand;
        // A single-decker 3.1 m high has its window top at 2.7 m, so its sill may be at 1.7 m at
        // most. On a double-decker the limit is 1.2 m whatever its height, as the upper floor is
        // fixed at 2.2 m.
        if (b.window_sill > window_top - 1)
            fail(f + ".window_sill", "leaves less than a metre of window under " +
                                         std::string(b.decks == 2 ? "the upper deck" : "the roof"));
        return b;
    }

    // Needs a body that has already been read and checked: its length and width set the limits
    // here.
    BusWheels wheels(const json& j, const std::string& f, const BusBody& body) const {
        object(j, f, {"front_axle", "wheelbase", "track", "radius"});
        BusWheels w;
        w.front_axle = measure(member(j, f, "front_axle"), f + ".front_axle", -8, 8);
        w.wheelbase = measure(member(j, f, "wheelbase"), f + ".wheelbase", 3, 8);
        w.track = measure(member(j, f, "track"), f + ".track", 1.5, body.width);
        w.radius = measure(member(j, f, "radius"), f + ".radius", 0.35, 0.65);
        const float half = body.length / 2;
        // Axles are measured from the body's middle, so the front end is at +half and the back at
        // -half. With a 12 m body and wheels of 0.5 m radius the front axle can be at 5.5 m at
        // most.
        if (w.front_axle + w.radius > half)
            fail(f + ".front_axle", "the front wheels stick out of the body's front");
        if (w.front_axle - w.wheelbase - w.radius < -half)
            fail(f + ".wheelbase", "the rear wheels stick out of the body's back");
        // Tighter than the range given to track above: a body 2.55 m wide leaves room for a track
        // of about 2.25 m.
        if (w.track / 2 + kTyreHalfWidth > body.width / 2)
            fail(f + ".track", "the tyres stick out of the body's sides");
        return w;
    }

    BusHandling handling(const json& j, const std::string& f) const {
        object(j, f,
               {"mass", "engine_power", "pulling_force", "top_speed", "brake_force",
                "steering_lock", "cornering", "drag_coefficient", "suspension"});
        BusHandling h;
        h.mass = measure(member(j, f, "mass"), f + ".mass", 4000, 25000);
        h.engine_power = measure(member(j, f, "engine_power"), f + ".engine_power", 50, 500);
        h.pulling_force = measure(member(j, f, "pulling_force"), f + ".pulling_force", 5, 80);
        h.top_speed = measure(member(j, f, "top_speed"), f + ".top_speed", 30, 120);
        h.brake_force = measure(member(j, f, "brake_force"), f + ".brake_force", 10, 200);
        h.steering_lock = measure(member(j, f, "steering_lock"), f + ".steering_lock", 20, 50);
        h.cornering = measure(member(j, f, "cornering"), f + ".cornering", 2, 8);
        h.drag_coefficient =
            measure(member(j, f, "drag_coefficient"), f + ".drag_coefficient", 0.3, 1.2);
        const std::string sf = f + ".suspension";
        // `s` refers into the parsed document, and `sf` extends the path, giving names such as
        // "buses[0].handling.suspension.travel".
        const json& s = object(member(j, f, "suspension"), sf, {"stiffness", "damping", "travel"});
        h.suspension.stiffness = measure(member(s, sf, "stiffness"), sf + ".stiffness", 5, 60);
        h.suspension.damping = measure(member(s, sf, "damping"), sf + ".damping", 0.5, 6);
        h.suspension.travel = measure(member(s, sf, "travel"), sf + ".travel", 0.1, 0.5);
        return h;
    }

    BusData bus(const json& j, const std::string& f, int index) const {
        object(
            j, f,
            {"name", "kind", "price", "seats", "standing", "livery", "body", "wheels", "handling"});
        BusData b;
        b.name = name(member(j, f, "name"), f + ".name");
        b.kind = name(member(j, f, "kind"), f + ".kind");
        b.price = count(member(j, f, "price"), f + ".price", 0, 1000000);
        // parse has compared the number of entries with kBusCount before calling, and a
        // static_assert ties that to the price list, so `index` is always within it.
        const std::int32_t garage_price = GuiManager::kBusPrices[static_cast<std::size_t>(index)];
        // The price is held in two places that must agree; changing one alone makes the table fail
        // to load.
        if (b.price != garage_price)
            fail(f + ".price", "the garage sells bus " + std::to_string(index) + " for " +
                                   std::to_string(garage_price) + ", found " +
                                   std::to_string(b.price));
        b.seats = count(member(j, f, "seats"), f + ".seats", 1, 120);
        b.standing = count(member(j, f, "standing"), f + ".standing", 0, 120);
        b.livery = livery(member(j, f, "livery"), f + ".livery");
        b.body = body(member(j, f, "body"), f + ".body");
        // Must follow the line that fills b.body, which the wheels are checked against.
        b.wheels = wheels(member(j, f, "wheels"), f + ".wheels", b.body);
        b.handling = handling(member(j, f, "handling"), f + ".handling");
        return b;
    }
};

}  // namespace

BusTable BusTable::parse(std::string_view text, const std::string& file) {
    // These stop the build when a bus is added in one place but not in the others.
    static_assert(GuiManager::kBusPrices.size() == kBusCount, "one garage price per bus");
    static_assert(CameraChange::kBusCount == kBusCount, "each bus has its cameras");
    Reader in(file);
    const json doc = parse_json(text, file);
    in.object(doc, "(top)", {"buses"});
    const json& buses = in.array(in.member(doc, "(top)", "buses"), "buses");
    // Has to come before the loop, since bus looks up a price by position.
    if (buses.size() != kBusCount)
        in.fail("buses", "expected " + std::to_string(kBusCount) + " buses, found " +
                             std::to_string(buses.size()));
    BusTable table;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const std::string field = "buses[" + std::to_string(i) + "]";
        table.buses.push_back(in.bus(buses[i], field, static_cast<int>(i)));
        // Compares with the earlier entries only, so a bus never meets itself and each pair is
        // tested once; the message names the earlier holder. Names must match exactly to count as
        // the same.
        for (std::size_t k = 0; k < i; ++k)
            if (table.buses[k].name == table.buses[i].name)
                in.fail(field + ".name", "\"" + table.buses[i].name + "\" is bus " +
                                             std::to_string(k) + "'s name already");
    }
    return table;
}

// Reads the bytes unchanged and leaves all judgement of them, even of an empty file, to parse; the
// path serves as the file's name in errors.
BusTable BusTable::load_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BusDataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string());
}

// Parsed on the first call, and later calls return the same table, so the reference stays good
// while the game runs. Should parse throw, the static remains unset and the next call tries again.
const BusTable& BusTable::shipped() {
    static const BusTable table = parse(assets::buses_json(), assets::buses_json_file);
    return table;
}

}  // namespace vm::content
