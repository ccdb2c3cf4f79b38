#include "engine/prefs/move_aside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MoveAside, RenamesTheFileWithItsJournalAndSharedMemory) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    std::ofstream(file) << "main";
    std::ofstream(file.string() + "-wal") << "wal";
    std::ofstream(file.string() + "-shm") << "shm";

    const MovedAside moved = move_aside(file);
    ASSERT_EQ(moved.error, "");
    EXPECT_TRUE(std::regex_match(moved.path.filename().string(),
                                 std::regex(R"(prefs\.sqlite3\.bad-\d{8}T\d{6}Z)")))
        << moved.path;
    EXPECT_EQ(read_bytes(moved.path), "main");
    EXPECT_EQ(read_bytes(moved.path.string() + "-wal"), "wal");
    EXPECT_EQ(read_bytes(moved.path.string() + "-shm"), "shm");
    for (const char* old : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(file.string() + old)) << old;
    }
}

TEST(MoveAside, NeverOverwritesAnEarlierMove) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    std::ofstream(file) << "first";
    const MovedAside first = move_aside(file);
    std::ofstream(file) << "second";
    // A companion alone also makes a name taken.
    std::ofstream(first.path.string() + "-2-wal") << "stray";
    const MovedAside second = move_aside(file);
    ASSERT_EQ(second.error, "");
    EXPECT_NE(second.path, first.path);
    EXPECT_EQ(second.path.string(), first.path.string() + "-3")
        << "expected the same second of time; rerun if the clock ticked";
    EXPECT_EQ(read_bytes(first.path), "first");
    EXPECT_EQ(read_bytes(second.path), "second");
}

TEST(MoveAside, NothingThereIsNothingToMove) {
    test::TempDir dir;
    const MovedAside moved = move_aside(dir.path() / "prefs.sqlite3");
    EXPECT_EQ(moved.error, "");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// In a sticky directory a user may rename only their own files: the journal
// (ours) can move, the main file (another user's) cannot, and the journal must
// then be put back.
TEST(MoveAside, FailureNamesThePathAndUndoesEarlierRenames) {
    if (!test::running_as_root()) GTEST_SKIP() << "needs root to give the files to two users";
    test::TempDir dir;
    fs::permissions(dir.path(), static_cast<fs::perms>(01777));
    const fs::path file = dir.path() / "prefs.sqlite3";
    std::ofstream(file) << "main";
    std::ofstream(file.string() + "-wal") << "wal";
    test::give_to_unprivileged(file.string() + "-wal");

    test::run_unprivileged([&] {
        const MovedAside moved = move_aside(file);
        const std::string expected = "cannot rename " + file.string() + " to ";
        if (moved.error.find(expected) != 0 ||
            moved.error.find(": Operation not permitted") == std::string::npos) {
            return "unexpected error: '" + moved.error + "'\n";
        }
        return std::string();
    });

    EXPECT_EQ(read_bytes(file), "main");
    EXPECT_EQ(read_bytes(file.string() + "-wal"), "wal");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2) << "a renamed companion was left behind";
}

}  // namespace
}  // namespace vm
