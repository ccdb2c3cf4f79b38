/*
 * Measures each shipped bus on the proving ground and then builds its model to count triangles,
 * printing every figure as it is known. The index in the bus table becomes the number in the
 * printed name.
 */
#include "app/bus_bench.h"

#include <iomanip>
#include <string>

#include "app/proving_ground.h"
#include "content/bus_model.h"
#include "content/bus_table.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace vm::app {

namespace {

void print(std::ostream& out, int bus, const char* name, double value, const char* unit) {
    // Ends by taking the caller's stream out of fixed notation; the precision of 3 stays set.
    out << "bus_" << bus << "_" << name << ": " << std::fixed << std::setprecision(3) << value
        << " " << unit << "\n"
        << std::defaultfloat;
}

// Triangles of the active renderers under `o`: the chase camera's view of
// the bus, its interior, cabin and lamps hidden as authored.
double triangles(const SceneObject& o) {
    // An inactive object ends the walk here, so its children are left out even if they are active
    // themselves.
    if (!o.active_self()) return 0;
    double n = 0;
    if (const auto* r = o.try_get<MeshRenderer>())
        n += static_cast<double>(r->mesh->triangle_count());
    for (const auto& c : o.children())
        n += triangles(*c);
    return n;
}

}  // namespace

void run_bus_bench(std::ostream& out) {
    const auto& buses = content::BusTable::shipped().buses;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const int n = static_cast<int>(i);
        const DriveFigures f = ProvingGround::measure(buses[i]);
        print(out, n, "0_50_kmh_s", f.seconds_to_50, "s");
        // Metres per second to km/h: 25 becomes 90.
        print(out, n, "top_speed_kmh", f.top_speed * 3.6, "km/h");
        print(out, n, "50_0_brake_m", f.stop_from_50, "m");
        print(out, n, "turning_circle_m", f.turning_circle, "m");
        // A new scene for each bus, so no model shares one with the bus before.
        Scene scene{"BusBench", nullptr};
        const content::BusModel model = content::build_bus_model(scene.create("Stand"), buses[i]);
        print(out, n, "model_triangles", triangles(*model.root), "triangles");
    }
}

}  // namespace vm::app
