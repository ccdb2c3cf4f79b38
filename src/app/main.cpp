/*
 * Configures malloc first, then returns the command line's result as exit status.
 */
#include "app/cli.h"
#include "engine/platform/memory_trim.h"

int main(int argc, char** argv) {
    vm::MemoryTrim::configure_malloc();
    return vm::app::run_cli(argc, argv);
}
