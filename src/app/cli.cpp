#include "app/cli.h"

#include <cstdio>

namespace vm::app {

int run_cli(int, char**) {
    std::fputs("velomarch: not yet playable\n", stderr);
    return 1;
}

}  // namespace vm::app
