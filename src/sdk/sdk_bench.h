#pragma once
// Cost of the SDK layer's calls on this machine, for `velomarch --bench`.

#include <ostream>
#include <string>

namespace vm {

// Prints the mean of each measurement, one a line as "<name>: <value> us":
//   ads_round_trip_game_time_us   load, advance_to and dispatch until the
//                                 handler ran (main -> worker -> main)
//   ads_round_trip_real_time_us   load with no latency until the handler ran
//                                 on a real-time clock, dispatching in a loop
//   ads_dispatch_idle_us          dispatch_events with nothing queued (every frame)
//   analytics_log_event_us        log_event on the calling thread, in a burst
//   analytics_commit_us           per event of the burst, from logging to
//                                 committed on disk
//   analytics_log_event_sparse_us log_event when the writer is asleep (waking
//                                 it is part of the cost), as in play
// The analytics file goes to a fresh sub-folder of scratch_dir, removed
// afterwards. Throws std::runtime_error when that folder cannot be made or
// the analytics file cannot be written.
void run_sdk_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm
