#pragma once
// Cost of the preference store's calls on this machine, for `velomarch --bench`.

#include <ostream>
#include <string>

namespace vm {

// Measures the mean cost of get_int and set_int on a store in a fresh
// sub-directory of scratch_dir (removed afterwards) and prints
//   prefs_get_us: <mean> us
//   prefs_set_us: <mean> us
void run_prefs_bench(std::ostream& out, const std::string& scratch_dir);

}  // namespace vm
