#pragma once
// The four buses as data: what the garage says of each (name, kind, price,
// capacity), how each looks (livery, size, decks, doors) and how each drives
// (wheels, mass, engine, brakes, steering, suspension). The garage's models
// and cards and the driving scene's buses are all built from these entries,
// so the bus picked is the bus driven. The game ships assets/buses.json
// compiled in; a bad file is an error that names the file and the field at
// fault.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/json_reader.h"
#include "engine/math/math.h"

namespace vm::content {

using BusDataError = DataFileError;

struct BusLivery {
    Color body;    // the paint below the windows
    Color stripe;  // the band along the sides under the windows
    Color roof;    // roof and the upper body above the windows
    Color skirt;   // the bumpers and the strip above the wheels
};

// Every bus has a band this tall above its windows, under the roof, and a
// double-decker's upper floor this high above the ground (metres).
inline constexpr float kBusRoofBand = 0.4f;
inline constexpr float kBusUpperDeckFloor = 2.2f;

// How a body is built. A midi bus: short, its one-piece wind screen a
// little raked, its ends well rounded. A city bus: an upright wind screen
// under a large destination sign. A coach: a high floor over luggage bays,
// a raked one-piece wind screen, a small sign, the engine behind a cover.
enum class BusStyle { Midi, City, Coach };

// Metres: the body's outside, standing on its wheels.
struct BusBody {
    BusStyle style = BusStyle::City;
    float length = 12;
    float width = 2.55f;
    float height = 3.1f;
    float window_sill = 1.2f;  // where the (lower deck's) side windows start
    int decks = 1;
    int doors = 2;  // on the kerb side (right), the first beside the driver
};

// Metres, in the bus's own space with the origin on the ground under the
// middle of the body: the front axle ahead of it, the rear one a wheelbase back.
struct BusWheels {
    float front_axle = 3;
    float wheelbase = 6;
    float track = 2.1f;
    float radius = 0.5f;
};

struct BusSuspension {
    float stiffness = 20;  // N per metre per kg of the bus
    float damping = 2.3f;  // N s per metre per kg
    float travel = 0.3f;   // metres
};

struct BusHandling {
    float mass = 12000;             // kg
    float engine_power = 190;       // kW at the driven wheels
    float pulling_force = 32;       // kN when pulling away
    float top_speed = 70;           // km/h, where the governor holds it
    float brake_force = 90;         // kN at all wheels together
    float steering_lock = 35;       // degrees of the front wheels at full lock
    float cornering = 4.5f;         // m/s^2 sideways that full lock may ask for at speed
    float drag_coefficient = 0.7f;  // of the frontal area, width x height
    BusSuspension suspension;
};

struct BusData {
    std::string name;  // on the card and the destination sign
    std::string kind;  // "Midi bus", "City bus", ...
    int price = 0;     // coins, as the garage sells it
    int seats = 0;
    int standing = 0;
    BusLivery livery;
    BusBody body;
    BusWheels wheels;
    BusHandling handling;
};

class BusTable {
public:
    static constexpr int kBusCount = 4;

    std::vector<BusData> buses;  // by bus index

    // Throws BusDataError: "<file>: <field>: <what is wrong>".
    static BusTable parse(std::string_view text, const std::string& file);
    static BusTable load_file(const std::filesystem::path& path);
    // The table compiled into the game, read once.
    static const BusTable& shipped();
};

}  // namespace vm::content
