// Two copies of the game started at once on a fresh data directory share
// one store: neither falls back to memory, neither sets the other's new
// store aside, and every write that either acknowledged is in the file.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 20;
constexpr int kWritesEach = 8;

// Exit codes of a writer.
constexpr int kAllWritten = 0;
constexpr int kInMemory = 10;
constexpr int kLogged = 11;

std::string key_for(char writer, int i) {
    return std::string(1, writer) + std::to_string(i);
}

// Waits for the start signal (the pipe closing), then opens the store and
// writes its keys. Never returns.
[[noreturn]] void write_keys(const fs::path& dir, char writer, int start_fd) {
    char byte;
    while (::read(start_fd, &byte, 1) > 0) {
    }
    auto log = std::make_shared<MemorySink>();
    ScopedLogSink capture(log);
    int code = kAllWritten;
    {
        SqlitePrefStore store(dir);
        if (!store.persistent()) code = kInMemory;
        for (int i = 0; i < kWritesEach; ++i)
            store.set_int(key_for(writer, i), i);
    }
    if (code == kAllWritten && !log->records().empty()) code = kLogged;
    // What went wrong shows in the test's output.
    for (const LogRecord& r : log->records())
        std::fprintf(stderr, "writer %c: [%s] %s\n", writer,
                     std::string(to_string(r.level)).c_str(), r.text.c_str());
    ::_exit(code);
}

TEST(SqlitePrefStoreTwoProcesses, BothShareTheNewStoreAndLoseNothing) {
    for (int run = 0; run < kRuns; ++run) {
        test::TempDir dir;
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                ::close(start[1]);
                write_keys(dir.path(), static_cast<char>('a' + w), start[0]);
            }
        }
        ::close(start[0]);
        ::close(start[1]);  // both start now
        for (int w = 0; w < 2; ++w) {
            int status = 0;
            ASSERT_EQ(::waitpid(writers[w], &status, 0), writers[w]);
            ASSERT_TRUE(WIFEXITED(status)) << "run " << run << ": writer " << w << " crashed";
            EXPECT_EQ(WEXITSTATUS(status), kAllWritten)
                << "run " << run << ": writer " << w
                << (WEXITSTATUS(status) == kInMemory ? " kept its writes in memory"
                                                     : " logged a problem");
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos)
                << "run " << run << ": " << entry.path() << " was set aside";

        SqlitePrefStore store(dir.path());
        ASSERT_TRUE(store.persistent());
        int missing = 0;
        for (char writer : {'a', 'b'})
            for (int i = 0; i < kWritesEach; ++i)
                if (!store.has_key(key_for(writer, i)) || store.get_int(key_for(writer, i)) != i)
                    ++missing;
        ASSERT_EQ(missing, 0) << "run " << run;
    }
}

}  // namespace
}  // namespace vm
