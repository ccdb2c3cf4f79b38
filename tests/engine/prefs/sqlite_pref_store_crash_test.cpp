// A writer killed with SIGKILL in the middle of its writes loses none of the
// values whose set_int had returned, and leaves a sound file behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

constexpr int kWritesBeforeKill = 200;
constexpr int kMaxWrites = 1000000;

std::string key_for(int i) {
    return "key" + std::to_string(i);
}

// Reads one index; false at the end of the pipe.
bool read_index(int fd, int& index) {
    char* out = reinterpret_cast<char*>(&index);
    std::size_t got = 0;
    while (got < sizeof index) {
        const ssize_t n = ::read(fd, out + got, sizeof index - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void write_until_killed(const std::filesystem::path& dir, int report_fd) {
    SqlitePrefStore store(dir);
    for (int i = 0; i < kMaxWrites; ++i) {
        store.set_int(key_for(i), i);
        if (::write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(2);
    }
    ::_exit(3);
}

std::string integrity_of(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    sqlite3_stmt* stmt = nullptr;
    std::string result = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

TEST(SqlitePrefStoreCrash, KilledWriterLosesNoReturnedValue) {
    test::TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        write_until_killed(dir.path(), fds[1]);
    }
    ::close(fds[1]);

    std::vector<int> reported;
    int index = 0;
    while (static_cast<int>(reported.size()) < kWritesBeforeKill && read_index(fds[0], index)) {
        reported.push_back(index);
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own (status " << status << ") before it could be killed";
    // Whatever the child reported before it died was also past its set_int.
    while (read_index(fds[0], index))
        reported.push_back(index);
    ::close(fds[0]);
    ASSERT_GE(static_cast<int>(reported.size()), kWritesBeforeKill);

    const auto file = dir.path() / "prefs.sqlite3";
    // The kill leaves the journal behind: the store must recover from it.
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    SqlitePrefStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log->records().empty()) << log->records().front().text;
    for (std::size_t i = 0; i < reported.size(); ++i) {
        ASSERT_EQ(reported[i], static_cast<int>(i));
        ASSERT_TRUE(store.has_key(key_for(reported[i]))) << "lost " << key_for(reported[i]);
        ASSERT_EQ(store.get_int(key_for(reported[i])), reported[i]);
    }
    // At most the one write in flight at the kill got in beyond the reports,
    // and it got in whole.
    const int next = static_cast<int>(reported.size());
    if (store.has_key(key_for(next))) {
        EXPECT_EQ(store.get_int(key_for(next)), next);
    }
    EXPECT_FALSE(store.has_key(key_for(next + 1)));
    EXPECT_EQ(integrity_of(file), "ok");
}

}  // namespace
}  // namespace vm
