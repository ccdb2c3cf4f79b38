#pragma once
// Renames a store file that cannot be used, with its SQLite -wal, -shm and
// -journal companions, so that a new one can take its place and the old
// content stays on disk for whoever wants to look at it.

#include <filesystem>
#include <string>

namespace vm {

struct MovedAside {
    std::filesystem::path path;  // where the file now is
    std::string error;           // empty when the move succeeded
};

// Renames `file` to `file`.bad-<stamp> (with -2, -3, ... appended if that
// name is taken); the companions go along as <new name>-wal and so on, so
// SQLite still finds them if the moved file is opened. All or nothing: on
// failure everything keeps its old name.
MovedAside move_aside(const std::filesystem::path& file, const std::string& stamp);

// The current UTC time as a file-name stamp, e.g. 20240131T235959Z.
std::string utc_stamp();

}  // namespace vm
