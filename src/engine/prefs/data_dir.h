#pragma once
// Where the game keeps what it writes between runs (the preference store).

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/errors.h"

namespace vm {

// No data directory could be chosen or created; the message names the path
// or the environment variable at fault.
class DataDirError : public EngineError {
public:
    using EngineError::EngineError;
};

// The directory given with --data-dir when there is one, else
// $XDG_DATA_HOME/velomarch, else ~/.local/share/velomarch. Missing
// directories are created private to the user (mode 0700). The result is an
// absolute path to an existing, writable directory in which the preference
// store can be opened (a path too long for it is refused before anything is
// created).
std::filesystem::path resolve_data_dir(const std::optional<std::string>& override_dir);
// The same choice, absolute, without creating or checking anything: for
// readers such as `velomarch analytics`, which must leave the disk as it is.
std::filesystem::path choose_data_dir(const std::optional<std::string>& override_dir);

}  // namespace vm
