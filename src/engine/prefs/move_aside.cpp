/*
 * Moves a file and its companions to a shared new name by a series of renames. move_aside first
 * finds a target whose whole set of names is free, then lists the moves for what exists, and only
 * then renames, undoing the finished moves if one fails.
 */
#include "engine/prefs/move_aside.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace vm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// symlink_status looks at a link itself, so a link whose target is gone still counts as existing
// and gets moved or avoided like a file.
bool exists_at_all(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path with_suffix(const fs::path& p, const std::string& suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// A target name that neither the file nor its companions would overwrite.
fs::path free_target(const fs::path& file, const std::string& stamp) {
    const std::string base = ".bad-" + stamp;
    // The stamp counts whole seconds, so two moves within one second want the same name: the first
    // gets .bad-<stamp>, the second .bad-<stamp>-2.
    for (int n = 1;; ++n) {
        fs::path target = with_suffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = exists_at_all(target);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || exists_at_all(with_suffix(target, suffix));
        }
        if (!taken) return target;
    }
}

}  // namespace

std::string utc_stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

MovedAside move_aside(const fs::path& file, const std::string& stamp) {
    const fs::path target = free_target(file, stamp);

    // The companions go first: a -wal left behind under the old name would be
    // replayed into the new, empty store the next time it is opened.
    std::vector<std::pair<fs::path, fs::path>> moves;
    for (const char* suffix : kCompanionSuffixes) {
        fs::path from = with_suffix(file, suffix);
        if (exists_at_all(from)) moves.emplace_back(from, with_suffix(target, suffix));
    }
    if (exists_at_all(file)) moves.emplace_back(file, target);

    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (std::rename(moves[i].first.c_str(), moves[i].second.c_str()) == 0) continue;
        // Saved at once, because the renames that undo the earlier moves may overwrite errno.
        const int err = errno;
        // Walks back over the finished moves only, latest first: a failure at i = 2 undoes 1 and
        // then 0, and one at i = 0 undoes nothing.
        for (std::size_t j = i; j-- > 0;) {
            std::rename(moves[j].second.c_str(), moves[j].first.c_str());
        }
        return {{},
                "cannot rename " + moves[i].first.string() + " to " + moves[i].second.string() +
                    ": " + std::strerror(err)};
    }
    return {target, {}};
}

}  // namespace vm
