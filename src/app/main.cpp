#include "app/cli.h"
#include "engine/platform/memory_trim.h"

int main(int argc, char** argv) {
    vm::MemoryTrim::use_few_arenas();
    return vm::app::run_cli(argc, argv);
}
