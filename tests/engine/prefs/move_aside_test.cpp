/*
 * Tests move_aside(), which renames a store file and its -wal and -shm companions to a name
 * carrying a time stamp. The caller passes the stamp, so a test can use the same one twice to
 * force a name collision. The outcome comes back as a new path and an error text that is empty on
 * success, and the tests compare file contents to see that nothing was lost or overwritten.
 */
#include "engine/prefs/move_aside.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::write_bytes;

// "prefs.sqlite3.bad-" followed by a UTC time such as 20240131T235959Z.
bool is_stamped_name(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.bad-";
    // The stamp has 16 characters: eight date digits, T at index 8, six time digits and Z at index
    // 15. The exact length also rejects a name with a "-2" ending.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 16) return false;
    const std::string stamp = name.substr(prefix.size());
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // The cast matters because std::isdigit() is undefined for negative values, which a plain
        // char can hold.
        const bool ok = i == 8    ? stamp[i] == 'T'
                        : i == 15 ? stamp[i] == 'Z'
                                  : std::isdigit(static_cast<unsigned char>(stamp[i])) != 0;
        if (!ok) return false;
    }
    return true;
}

TEST(MoveAside, RenamesTheFileWithItsJournalAndSharedMemory) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    write_bytes(file, "main");
    write_bytes(file.string() + "-wal", "wal");
    write_bytes(file.string() + "-shm", "shm");

    const MovedAside moved = move_aside(file, utc_stamp());
    ASSERT_EQ(moved.error, "");
    EXPECT_TRUE(is_stamped_name(moved.path.filename().string())) << moved.path;
    EXPECT_EQ(read_bytes(moved.path), "main");
    EXPECT_EQ(read_bytes(moved.path.string() + "-wal"), "wal");
    EXPECT_EQ(read_bytes(moved.path.string() + "-shm"), "shm");
    // The empty suffix stands for the main file itself.
    for (const char* old : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(file.string() + old)) << old;
    }
}

TEST(MoveAside, NeverOverwritesAnEarlierMove) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    const std::string stamp = "20240131T235959Z";
    write_bytes(file, "first");
    const MovedAside first = move_aside(file, stamp);
    EXPECT_EQ(first.path, dir.path() / "prefs.sqlite3.bad-20240131T235959Z");
    write_bytes(file, "second");
    // A companion alone also makes a name taken.
    write_bytes(first.path.string() + "-2-wal", "stray");
    // The plain stamped name is taken by the first move and "-2" by the stray companion, so the
    // next free name ends in "-3".
    const MovedAside second = move_aside(file, stamp);
    ASSERT_EQ(second.error, "");
    EXPECT_EQ(second.path, dir.path() / "prefs.sqlite3.bad-20240131T235959Z-3");
    EXPECT_EQ(read_bytes(first.path), "first");
    EXPECT_EQ(read_bytes(second.path), "second");
    EXPECT_EQ(read_bytes(first.path.string() + "-2-wal"), "stray");
}

TEST(MoveAside, NothingThereIsNothingToMove) {
    test::TempDir dir;
    const MovedAside moved = move_aside(dir.path() / "prefs.sqlite3", utc_stamp());
    EXPECT_EQ(moved.error, "");
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// In a sticky directory a user may rename only their own files: the journal
// (ours) can move, the main file (another user's) cannot, and the journal must
// then be put back.
TEST(MoveAside, FailureNamesThePathAndUndoesEarlierRenames) {
    if (!test::running_as_root()) GTEST_SKIP() << "needs root to give the files to two users";
    test::TempDir dir;
    // The leading 1 is the sticky bit; the rest lets everyone create files here, so that ownership
    // alone decides who may rename what.
    fs::permissions(dir.path(), static_cast<fs::perms>(01777));
    const fs::path file = dir.path() / "prefs.sqlite3";
    write_bytes(file, "main");
    write_bytes(file.string() + "-wal", "wal");
    // Only the journal changes hands. The main file stays with root, so the unprivileged caller
    // cannot rename it.
    test::give_to_unprivileged(file.string() + "-wal");

    test::run_unprivileged([&] {
        const MovedAside moved = move_aside(file, utc_stamp());
        // The target name contains the current time, so only the text before it and the system's
        // reason after it are compared.
        const std::string expected = "cannot rename " + file.string() + " to ";
        if (moved.error.find(expected) != 0 ||
            moved.error.find(": Operation not permitted") == std::string::npos) {
            return "unexpected error: '" + moved.error + "'\n";
        }
        // An empty string means success; the failure branch above returns the description instead.
        return std::string();
    });

    EXPECT_EQ(read_bytes(file), "main");
    EXPECT_EQ(read_bytes(file.string() + "-wal"), "wal");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    // The two are the main file and its journal, both under their old names.
    EXPECT_EQ(entries, 2) << "a renamed companion was left behind";
}

}  // namespace
}  // namespace vm
