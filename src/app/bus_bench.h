#pragma once
// The four buses' drive figures on the proving ground's flat road, for
// `velomarch --bench`, one a line as "<name>: <value> <unit>", N the bus index:
//   bus_N_0_50_kmh_s        seconds of full gas from rest to 50 km/h
//   bus_N_top_speed_kmh     after two minutes of full gas
//   bus_N_50_0_brake_m      metres from 50 km/h to a stop on the full brake
//   bus_N_turning_circle_m  across the outer front wheel's circle at full lock
//   bus_N_model_triangles   what its model draws from outside, lamps off
// The figures are simulated or counted, not timed: the same on every run.

#include <ostream>

namespace vm::app {

void run_bus_bench(std::ostream& out);

}  // namespace vm::app
