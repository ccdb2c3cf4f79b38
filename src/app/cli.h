#pragma once

namespace vm::app {

// Parses the command line and runs the chosen mode; returns the exit code.
int run_cli(int argc, char** argv);

}  // namespace vm::app
