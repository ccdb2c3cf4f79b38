#pragma once
// What the game's own SQLite files (the preference store, the analytics
// queue) share: small query helpers, telling a bad file from one that is
// only in the way, and the switch to the write-ahead journal.

#include <sqlite3.h>

#include <string>
#include <vector>

namespace vm::sqlite {

// A failed SQLite call, with the text to report and the system's error
// number of the file operation that failed (0 when none did).
struct Failure {
    int code = SQLITE_OK;
    std::string message;
    int system_errno = 0;
};

// Failure of `db`'s last call, which returned `code`.
Failure failure_of(sqlite3* db, int code);

// What kind of trouble a failure is: what the log says about it, whether
// the file is to blame, and what a player is told.
enum class Trouble {
    NotADatabase,
    Damaged,
    Locked,
    CannotOpen,
    NotWritable,
    DiskFull,
    Other,
};
// From SQLite's (extended) result code and the system's error number. A
// full disk comes in several shapes: SQLITE_FULL, or an I/O error whose
// system error is ENOSPC or EDQUOT (a write-ahead store on a full disk
// fails to grow its shared memory file: SQLITE_IOERR_SHMSIZE).
Trouble classify(int code, int system_errno);
Trouble classify(const Failure& failure);

// The first column of every row of `sql` (pragmas and small queries only).
std::vector<std::string> query_column(sqlite3* db, const char* sql, Failure& failure);
bool exec(sqlite3* db, const char* sql, Failure& failure);

// Whether a failure says the file itself is not a usable database of ours
// (so it may be moved aside), as opposed to something outside it being in
// the way: a lock held by another process, permissions, the path, a full
// disk. Those leave the file where it is, for the next run to use.
bool blames_file(int code);
// "it is damaged (...)", "it is locked by another process, ..." and so on.
std::string describe(const Failure& failure);

// Switches an open, idle connection to the write-ahead journal. The switch
// needs the file to itself, and SQLite does not wait for that (waiting while
// holding a read lock could deadlock), so another process still checking the
// file is waited for here, up to `wait_ms`. Returns the journal mode in force
// afterwards ("wal" when it worked); a failure is in `failure`.
std::string switch_to_wal(sqlite3* db, int wait_ms, Failure& failure);

}  // namespace vm::sqlite
