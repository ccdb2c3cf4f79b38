#include "engine/prefs/sqlite_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace vm::sqlite {
namespace {

// What a failed call is taken for: whether the file is set aside, and what
// the log and the player are told. A full disk reaches us in several shapes
// (a write-ahead store on a full disk fails to grow its shared memory).
TEST(SqliteFailures, AreClassifiedByCodeAndByTheSystemsError) {
    const struct {
        int code;
        int system_errno;
        Trouble trouble;
        bool blames_file;
        const char* described;
    } cases[] = {
        {SQLITE_NOTADB, 0, Trouble::NotADatabase, true, "it is not an SQLite database (m)"},
        {SQLITE_CORRUPT, 0, Trouble::Damaged, true, "it is damaged (m)"},
        {SQLITE_CORRUPT_INDEX, 0, Trouble::Damaged, true, "it is damaged (m)"},
        {SQLITE_BUSY, 0, Trouble::Locked, false,
         "it is locked by another process, perhaps another copy of the game (m)"},
        {SQLITE_BUSY_SNAPSHOT, EAGAIN, Trouble::Locked, false,
         "it is locked by another process, perhaps another copy of the game (m)"},
        {SQLITE_CANTOPEN, EACCES, Trouble::CannotOpen, false,
         "it cannot be opened (Permission denied)"},
        {SQLITE_CANTOPEN, ENOSPC, Trouble::DiskFull, false,
         "the disk is full (No space left on device)"},
        {SQLITE_READONLY, 0, Trouble::NotWritable, false, "it cannot be written (m)"},
        {SQLITE_FULL, 0, Trouble::DiskFull, false, "the disk is full (m)"},
        {SQLITE_IOERR_SHMSIZE, ENOSPC, Trouble::DiskFull, false,
         "the disk is full (No space left on device)"},
        {SQLITE_IOERR_SHMSIZE, 0, Trouble::DiskFull, false, "the disk is full (m)"},
        {SQLITE_IOERR_WRITE, EDQUOT, Trouble::DiskFull, false,
         "the disk is full (Disk quota exceeded)"},
        // An I/O error of another kind is not a full disk, nor the file's fault.
        {SQLITE_IOERR_READ, EIO, Trouble::Other, false, "m"},
        // The connection's last system error may be older than the failure:
        // it does not turn a lock or a damaged file into a full disk.
        {SQLITE_BUSY, ENOSPC, Trouble::Locked, false,
         "it is locked by another process, perhaps another copy of the game (m)"},
        {SQLITE_CORRUPT, ENOSPC, Trouble::Damaged, true, "it is damaged (m)"},
    };
    for (const auto& c : cases) {
        const Failure failure{c.code, "m", c.system_errno};
        const std::string row = std::to_string(c.code) + "/" + std::to_string(c.system_errno);
        EXPECT_EQ(classify(failure), c.trouble) << row;
        EXPECT_EQ(blames_file(c.code), c.blames_file) << row;
        EXPECT_EQ(describe(failure), c.described) << row;
    }
}

}  // namespace
}  // namespace vm::sqlite
