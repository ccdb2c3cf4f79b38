#pragma once
// Starts a helper program (the system's URL opener) without a shell and
// without waiting for it.

#include <string>
#include <vector>

namespace vm {

struct LaunchResult {
    bool started = false;
    std::string error;  // why it did not start
};

// Runs argv[0], looked up on PATH, with exactly these arguments: nothing is
// interpreted by a shell. The program runs detached (a double fork, so it is
// never this process's child and never left a zombie). Returns once the
// program has been executed, or with the reason it could not be.
LaunchResult launch_detached(const std::vector<std::string>& argv);

}  // namespace vm
