/*
 * Checks the bus table from two sides: the shipped data against the garage's price list, and the
 * parser against JSON text built here. One helper writes a valid bus entry and can change or drop
 * a single field in it; another joins such entries into a whole table. The parser tests feed that
 * text to the table directly or through a file on disk. For bad input they compare the wording of
 * the error, so a reworded message has to be changed here as well.
 */
#include "content/bus_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace vm::content {
namespace {

TEST(BusTableTest, TheShippedTableHoldsFourDistinctBusesAtTheGaragePrices) {
    const auto& buses = BusTable::shipped().buses;
    // Stops the test on a wrong count, because the loop below indexes the four prices by bus.
    ASSERT_EQ(buses.size(), 4u);
    const int prices[] = {0, 2000, 3000, 4000};
    for (std::size_t i = 0; i < buses.size(); ++i) {
        SCOPED_TRACE(buses[i].name);
        EXPECT_EQ(buses[i].price, prices[i]);
        // Compares each bus with the earlier ones only, which covers every pair once. The parser
        // accepts equal kinds and colours, as the generated entries share both, so this is where
        // the shipped buses are held to differ.
        for (std::size_t k = 0; k < i; ++k) {
            EXPECT_NE(buses[i].kind, buses[k].kind);
            EXPECT_NE(buses[i].livery.body, buses[k].livery.body);
        }
    }
    EXPECT_EQ(buses[2].body.decks, 2) << "the double-decker";
}

// A valid bus entry, to be damaged field by field: `path` is a dotted path
// into the entry ("handling.suspension.travel"); an empty value drops it.
std::string bus_json(int index, const std::string& path = "", const std::string& value = "") {
    // Gives 0, 2000, 3000 and 4000 for indices 0 to 3, the prices the parser insists on.
    const int price = index == 0 ? 0 : 1000 + 1000 * index;
    std::string entry =
        R"({"name":"Bus)" + std::to_string(index) + R"(","kind":"City bus",)" + R"("price":)" +
        std::to_string(price) + R"(,"seats":30,"standing":40,)" +
        R"("livery":{"body":"#C8282D","stripe":"#F5F1E6","roof":"#E8E8EA",)" +
        R"("skirt":"#2B2E34"},)" +
        R"("body":{"style":"city","length":12,"width":2.55,"height":3.1,"window_sill":1.2,)" +
        R"("decks":1,"doors":3},)" +
        R"("wheels":{"front_axle":3.3,"wheelbase":6,"track":2.1,"radius":0.5},)" +
        R"("handling":{"mass":12000,"engine_power":190,"pulling_force":32,)" +
        R"("top_speed":70,"brake_force":90,"steering_lock":36,"cornering":4.5,)" +
        R"("drag_coefficient":0.7,)" +
        R"("suspension":{"stiffness":20,"damping":2.3,"travel":0.3}}})";
    if (path.empty()) return entry;
    auto doc = nlohmann::json::parse(entry);
    nlohmann::json* at = &doc;
    std::string rest = path;
    // Walks down to the object holding the last key: "handling.suspension.travel" steps into
    // handling, then suspension, and leaves "travel" in rest. The [] operator creates a key that
    // is absent, so a misspelt path adds a field instead of failing.
    for (auto dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
        at = &(*at)[rest.substr(0, dot)];
        rest = rest.substr(dot + 1);
    }
    // A new value is parsed as JSON, so a text must bring its own quotes, as in R"("tram")".
    // Setting a key the entry lacks adds it, which is how the unknown field 'grip' gets in.
    if (value.empty())
        at->erase(rest);
    else
        (*at)[rest] = nlohmann::json::parse(value);
    return doc.dump();
}

// With damaged at -1 no index matches and every entry stays valid.
std::string table_json(int count, int damaged = -1, const std::string& path = "",
                       const std::string& value = "") {
    std::string out = R"({"buses":[)";
    for (int i = 0; i < count; ++i)
        out += (i > 0 ? "," : "") + (i == damaged ? bus_json(i, path, value) : bus_json(i));
    return out + "]}";
}

TEST(BusTableTest, AGoodTableReadsEveryField) {
    // The table needs a name of its own, since b below refers into its buses.
    const BusTable t = BusTable::parse(table_json(4), "buses.json");
    const BusData& b = t.buses[3];
    EXPECT_EQ(b.name, "Bus3");
    EXPECT_EQ(b.price, 4000);
    EXPECT_EQ(b.standing, 40);
    EXPECT_EQ(b.livery.body, Color::from_bytes(0xC8, 0x28, 0x2D, 255));
    EXPECT_EQ(b.body.style, BusStyle::City);
    EXPECT_FLOAT_EQ(b.body.height, 3.1f);
    EXPECT_EQ(b.body.doors, 3);
    EXPECT_FLOAT_EQ(b.wheels.front_axle, 3.3f);
    EXPECT_FLOAT_EQ(b.handling.engine_power, 190);
    EXPECT_FLOAT_EQ(b.handling.suspension.travel, 0.3f);
}

TEST(BusTableTest, BadDataNamesTheFileAndTheFieldAtFault) {
    // The field named in a message need not be the one damaged. With front_axle at -0.5 and a
    // wheelbase of 6 the rear axle lies at -6.5, past the back of a 12 m body at -6, and the
    // wheelbase is blamed. Likewise two decks on a 3.1 m bus are reported under height. The 1e40
    // case expects the number quoted as written, though it is too large for a float.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"buses\": [", "buses.json: not valid JSON"},
        {table_json(3), "buses.json: buses: expected 4 buses, found 3"},
        {R"({"buses":[],"trams":[]})", "buses.json: (top): unknown field 'trams'"},
        {table_json(4, 1, "price", "2500"),
         "buses.json: buses[1].price: the garage sells bus 1 for 2000, found 2500"},
        {table_json(4, 2, "name", ""), "buses.json: buses[2]: missing field 'name'"},
        {table_json(4, 2, "name", R"("Bus1")"),
         "buses.json: buses[2].name: \"Bus1\" is bus 1's name already"},
        {table_json(4, 0, "name", R"("A name far too long for the card")"),
         "buses.json: buses[0].name: at most 20 characters fit the card"},
        {table_json(4, 3, "livery.stripe", R"("blue")"),
         "buses.json: buses[3].livery.stripe: expected a colour \"#RRGGBB\", found \"blue\""},
        {table_json(4, 3, "body.width", "2.8"),
         "buses.json: buses[3].body.width: expected a number within 2 to 2.55, found 2.8"},
        {table_json(4, 3, "body.style", R"("tram")"),
         "buses.json: buses[3].body.style: expected one of \"midi\", \"city\", \"coach\", found "
         "\"tram\""},
        {table_json(4, 1, "body.decks", "2"),
         "buses.json: buses[1].body.height: two decks need at least 4 m"},
        {table_json(4, 1, "body.window_sill", "1.8"),
         "buses.json: buses[1].body.window_sill: leaves less than a metre of window under the "
         "roof"},
        {table_json(4, 1, "body.doors", "1.5"),
         "buses.json: buses[1].body.doors: expected a whole number, found 1.5"},
        {table_json(4, 0, "wheels.front_axle", "5.8"),
         "buses.json: buses[0].wheels.front_axle: the front wheels stick out of the body's front"},
        {table_json(4, 0, "wheels.front_axle", "-0.5"),
         "buses.json: buses[0].wheels.wheelbase: the rear wheels stick out of the body's back"},
        {table_json(4, 0, "wheels.track", "2.5"),
         "buses.json: buses[0].wheels.track: the tyres stick out of the body's sides"},
        {table_json(4, 2, "handling.mass", R"("heavy")"),
         "buses.json: buses[2].handling.mass: expected a number, found a text"},
        {table_json(4, 2, "handling.top_speed", "1e40"),
         "buses.json: buses[2].handling.top_speed: expected a number within 30 to 120, found "
         "1e+40"},
        {table_json(4, 2, "handling.suspension.travel", ""),
         "buses.json: buses[2].handling.suspension: missing field 'travel'"},
        {table_json(4, 2, "handling.grip", "1"),
         "buses.json: buses[2].handling: unknown field 'grip'"},
    };
    for (const auto& [text, message] : cases) {
        try {
            BusTable::parse(text, "buses.json");
            ADD_FAILURE() << "accepted: " << message;
        } catch (const BusDataError& e) {
            // Matches the message as a prefix: rfind from position 0 can only find it at the very
            // start, so further detail may follow, such as where the JSON broke off.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u)
                << "wanted: " << message << "\n   got: " << e.what();
        }
    }
}

TEST(BusTableTest, AFileOnDiskIsReadAndAMissingOneIsNamed) {
    test::TempDir dir;
    const auto path = dir.path() / "buses.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the table is loaded.
    std::ofstream(path) << table_json(4);
    EXPECT_EQ(BusTable::load_file(path).buses.size(), 4u);
    const auto missing = dir.path() / "none.json";
    try {
        BusTable::load_file(missing);
        ADD_FAILURE();
    } catch (const BusDataError& e) {
        // Compares the whole message here, with the full path as it was passed in.
        EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read");
    }
}

}  // namespace
}  // namespace vm::content
