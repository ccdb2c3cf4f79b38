/*
 * Settles which directory a run keeps its data in; a temporary one lives exactly as long as its
 * TempDir.
 */
#include "app/run_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/prefs/data_dir.h"

namespace vm::app {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velomarch-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor must.
    std::filesystem::remove_all(path_, ec);
}

void open_run_dir(RunDir& dir, const std::optional<std::string>& given, bool fresh) {
    if (given || !fresh) {
        dir.path = resolve_data_dir(given);
        return;
    }
    dir.temp.emplace();
    dir.path = dir.temp->path();
}

}  // namespace vm::app
