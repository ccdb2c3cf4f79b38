#include "engine/prefs/data_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/prefs/sqlite_pref_store.h"

namespace vm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppDirName = "velomarch";

// Like `mkdir -p`, but every directory it creates is private (0700): the
// store is the player's own and nobody else on the machine needs to read it.
void make_private_dirs(const fs::path& dir) {
    fs::path prefix;
    for (const fs::path& part : dir) {
        prefix /= part;
        if (::mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) continue;
        const int err = errno;
        throw DataDirError("cannot create the data directory " + dir.string() + ": " +
                           std::strerror(err) + " (at " + prefix.string() + ")");
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        throw DataDirError("cannot use the data directory " + dir.string() + ": " +
                           std::strerror(errno));
    }
    if (!S_ISDIR(st.st_mode)) {
        throw DataDirError("cannot use the data directory " + dir.string() +
                           ": it exists and is not a directory");
    }
    if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0) {
        throw DataDirError("cannot use the data directory " + dir.string() +
                           ": it is not readable and writable (" + std::strerror(errno) + ")");
    }
}

std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

fs::path choose_data_dir(const std::optional<std::string>& override_dir) {
    if (override_dir) {
        if (override_dir->empty()) throw DataDirError("--data-dir was given an empty path");
        fs::path dir = fs::absolute(*override_dir).lexically_normal();
        return dir.filename().empty() ? dir.parent_path() : dir;
    }
    // The XDG base-directory rules say a relative value is invalid and must
    // be ignored, so it falls through to the HOME default.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return (fs::path(*xdg) / kAppDirName).lexically_normal();
    }
    auto home = env("HOME");
    if (!home) {
        throw DataDirError(
            "cannot choose a data directory: HOME is not set and neither is "
            "XDG_DATA_HOME; pass --data-dir DIR");
    }
    if (!fs::path(*home).is_absolute()) {
        throw DataDirError("cannot choose a data directory: HOME (" + *home +
                           ") is not an absolute path; pass --data-dir DIR");
    }
    return (fs::path(*home) / ".local" / "share" / kAppDirName).lexically_normal();
}

fs::path resolve_data_dir(const std::optional<std::string>& override_dir) {
    fs::path dir = choose_data_dir(override_dir);
    // Refused here rather than found out by the store, which could then only
    // keep the run's progress in memory.
    if (std::string why = SqlitePrefStore::path_problem(dir); !why.empty()) {
        throw DataDirError("cannot use the data directory " + dir.string() +
                           ": the preference store in it cannot be opened, because " + why +
                           "; choose a shorter one with --data-dir");
    }
    make_private_dirs(dir);
    return dir;
}

}  // namespace vm
