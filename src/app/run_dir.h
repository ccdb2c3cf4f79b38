#pragma once
// The data directory of a run: the one given, the user's own, or a fresh
// temporary one removed when the run ends (scripts and screenshots, which
// must neither see nor change the player's progress).

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/temp_dir.h"

namespace vm::app {

struct RunDir {
    std::optional<TempDir> temp;
    std::filesystem::path path;
};

// `given` when set; otherwise a fresh directory when `fresh`, else the
// user's data directory.
void open_run_dir(RunDir& dir, const std::optional<std::string>& given, bool fresh);

}  // namespace vm::app
