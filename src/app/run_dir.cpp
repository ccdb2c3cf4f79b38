/*
 * Settles a run's data path, leaving `temp` empty unless a fresh directory must be made and owned.
 */
#include "app/run_dir.h"

#include "engine/prefs/data_dir.h"

namespace vm::app {

void open_run_dir(RunDir& dir, const std::optional<std::string>& given, bool fresh) {
    if (given || !fresh) {
        dir.path = resolve_data_dir(given);
        return;
    }
    dir.temp.emplace();
    dir.path = dir.temp->path();
}

}  // namespace vm::app
