#pragma once
// `velomarch --headless --monkey PRESSES [--seed N]`.

#include <filesystem>
#include <iosfwd>

namespace vm::app {

struct Options;

// Plays the run in `data_dir` (fresh and empty) and prints its figures, or
// its fault; returns 0 when the run got through, 1 on a fault.
int run_monkey_cli(const Options& options, const std::filesystem::path& data_dir,
                   std::ostream& out);

}  // namespace vm::app
