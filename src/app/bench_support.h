#pragma once
// What the benchmarks of `velomarch --bench` share: their clock, the line
// they print and a scratch folder for the game's data.

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <string>
#include <system_error>

namespace vm::app {

using BenchClock = std::chrono::steady_clock;

// Microseconds per call since `start`, over `calls` calls.
inline double us_since(BenchClock::time_point start, int calls) {
    return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count() / calls;
}

// One figure: "<name>: <value> <unit>".
inline void print(std::ostream& out, const char* name, double value, const char* unit) {
    out << name << ": " << std::fixed << std::setprecision(3) << value << " " << unit << "\n";
}

// A fresh folder under `parent`, removed with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& parent) {
        std::string pattern = (std::filesystem::path(parent) / "velomarch-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp in " + parent);
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vm::app
