/*
 * Drives each shipped bus on the proving ground in turn and prints its four figures, numbered by
 * the bus's place in the table.
 */
#include "app/bus_bench.h"

#include <iomanip>
#include <string>

#include "app/proving_ground.h"
#include "content/bus_table.h"

namespace vm::app {

namespace {

void print(std::ostream& out, int bus, const char* name, double value, const char* unit) {
    out << "bus_" << bus << "_" << name << ": " << std::fixed << std::setprecision(3) << value
        << " " << unit << "\n"
        << std::defaultfloat;
}

}  // namespace

void run_bus_bench(std::ostream& out) {
    const auto& buses = content::BusTable::shipped().buses;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int n = static_cast<int>(i);
        const DriveFigures f = ProvingGround::measure(buses[i]);
        print(out, n, "0_50_kmh_s", f.seconds_to_50, "s");
        // From metres per second: 20 becomes 72 km/h.
        print(out, n, "top_speed_kmh", f.top_speed * 3.6, "km/h");
        print(out, n, "50_0_brake_m", f.stop_from_50, "m");
        print(out, n, "turning_circle_m", f.turning_circle, "m");
    }
}

}  // namespace vm::app
