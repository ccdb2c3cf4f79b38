#pragma once
// A fresh directory under $TMPDIR (or /tmp), removed with everything in it
// when the object ends: the data directory of a run that must neither see
// nor change the player's progress (scripts, the monkey), and each test's
// scratch space.

#include <filesystem>
#include <string>

namespace vm {

class TempDir {
public:
    // The directory is named `prefix`-XXXXXX. Throws std::system_error when
    // it cannot be made.
    explicit TempDir(const std::string& prefix = "velomarch");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vm
