#include "engine/prefs/sqlite_support.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace vm::sqlite {

std::vector<std::string> query_column(sqlite3* db, const char* sql, Failure& failure) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare skips the loop with its error still in `rc`; otherwise stepping goes on
    // until SQLITE_DONE or an error.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // SQLite owns the text only until the next step, so it is copied here; an SQL NULL
            // becomes an empty string.
            rows.emplace_back(text ? text : "");
        }
    }
    // Read before the finalize, which can change the connection's last error. Rows gathered before
    // a failed step are still returned.
    if (rc != SQLITE_DONE) failure = failure_of(db, rc);
    sqlite3_finalize(stmt);
    return rows;
}

bool exec(sqlite3* db, const char* sql, Failure& failure) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        failure = failure_of(db, rc);
        // Copied before SQLite's buffer is freed on the next line.
        if (error) failure.message = error;
        sqlite3_free(error);
        return false;
    }
    return true;
}

Failure failure_of(sqlite3* db, int code) {
    if (!db) return {code, sqlite3_errstr(code), 0};
    return {code, sqlite3_errmsg(db), sqlite3_system_errno(db)};
}

Trouble classify(int code, int system_errno) {
    // The system's error number is that of the connection's last failed
    // file operation, which may be older than this failure: it counts only
    // where the failure is a file operation's.
    const bool out_of_space = system_errno == ENOSPC || system_errno == EDQUOT;
    if (code == SQLITE_IOERR_SHMSIZE) return Trouble::DiskFull;
    // The low byte is the primary code: SQLITE_BUSY_RECOVERY, 261, gives 5, SQLITE_BUSY.
    // SQLITE_IOERR_SHMSIZE has to be caught before this, since masked it is a plain SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_IOERR:
            return out_of_space ? Trouble::DiskFull : Trouble::Other;
        case SQLITE_NOTADB:
            return Trouble::NotADatabase;
        case SQLITE_CORRUPT:
            return Trouble::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Trouble::Locked;
        case SQLITE_CANTOPEN:
            return out_of_space ? Trouble::DiskFull : Trouble::CannotOpen;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Trouble::NotWritable;
        case SQLITE_FULL:
            return Trouble::DiskFull;
        default:
            return Trouble::Other;
    }
}

Trouble classify(const Failure& failure) {
    return classify(failure.code, failure.system_errno);
}

bool blames_file(int code) {
    // The system's error number can be left out: it only ever turns a failure into DiskFull, never
    // into either kind tested here.
    const Trouble trouble = classify(code, 0);
    return trouble == Trouble::NotADatabase || trouble == Trouble::Damaged;
}

std::string describe(const Failure& failure) {
    // The system's words say more than SQLite's "unable to open database
    // file" or "disk I/O error".
    const std::string detail =
        failure.system_errno ? std::string(std::strerror(failure.system_errno)) : failure.message;
    switch (classify(failure)) {
        case Trouble::NotADatabase:
            return "it is not an SQLite database (" + failure.message + ")";
        case Trouble::Damaged:
            return "it is damaged (" + failure.message + ")";
        case Trouble::Locked:
            return "it is locked by another process, perhaps another copy of the game (" +
                   failure.message + ")";
        case Trouble::CannotOpen:
            return "it cannot be opened (" + detail + ")";
        case Trouble::NotWritable:
            return "it cannot be written (" + failure.message + ")";
        case Trouble::DiskFull:
            return "the disk is full (" + detail + ")";
        case Trouble::Other:
            break;
    }
    return failure.message;
}

std::string switch_to_wal(sqlite3* db, int wait_ms, Failure& failure) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    std::vector<std::string> mode;
    for (;;) {
        // Cleared for each attempt, or the SQLITE_BUSY of an earlier one would outlive a success
        // and keep the loop going.
        failure = {};
        mode = query_column(db, "PRAGMA journal_mode = WAL", failure);
        // Tested after the attempt, so even a `wait_ms` of 0 tries once. Any result but busy ends
        // the wait at once.
        if ((failure.code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > give_up)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return mode.size() == 1 ? mode[0] : std::string("unknown");
}

}  // namespace vm::sqlite
