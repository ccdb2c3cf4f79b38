/*
 * Runs small statements on a connection the caller owns and sorts their failures by cause.
 * query_column and exec write to the caller's Failure only when something goes wrong, so one
 * passed through several calls keeps the last error until it is reset. blames_file and describe
 * look only at the low byte of the code, SQLite's primary result code, so extended codes fall into
 * the same cases.
 */
#include "engine/prefs/sqlite_support.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace vm::sqlite {

std::vector<std::string> query_column(sqlite3* db, const char* sql, Failure& failure) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows.emplace_back(text ? text : "");
        }
    }
    // The message is copied before sqlite3_finalize, while it still describes this error. Rows
    // read before a failure are still returned.
    if (rc != SQLITE_DONE) failure = {rc, sqlite3_errmsg(db)};
    sqlite3_finalize(stmt);
    return rows;
}

bool exec(sqlite3* db, const char* sql, Failure& failure) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        failure = {rc, error ? error : sqlite3_errmsg(db)};
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool blames_file(int code) {
    // SQLITE_CORRUPT_VTAB, for example, is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

std::string describe(sqlite3* db, const Failure& failure) {
    switch (failure.code & 0xff) {
        case SQLITE_NOTADB:
            return "it is not an SQLite database (" + failure.message + ")";
        case SQLITE_CORRUPT:
            return "it is damaged (" + failure.message + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "it is locked by another process, perhaps another copy of the game (" +
                   failure.message + ")";
        case SQLITE_CANTOPEN: {
            const int err = db ? sqlite3_system_errno(db) : 0;
            return "it cannot be opened (" +
                   (err ? std::string(std::strerror(err)) : failure.message) + ")";
        }
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "it cannot be written (" + failure.message + ")";
        case SQLITE_FULL:
            return "the disk is full (" + failure.message + ")";
        default:
            return failure.message;
    }
}

std::string switch_to_wal(sqlite3* db, int wait_ms, Failure& failure) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    std::vector<std::string> mode;
    for (;;) {
        // A success leaves `failure` untouched, so without this reset an earlier busy error would
        // keep the loop going until the deadline.
        failure = {};
        mode = query_column(db, "PRAGMA journal_mode = WAL", failure);
        // The deadline is tested after the attempt, so even a wait_ms of 0 tries once.
        if ((failure.code & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > give_up)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return mode.size() == 1 ? mode[0] : std::string("unknown");
}

}  // namespace vm::sqlite
