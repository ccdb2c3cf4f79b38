#include "sdk/analytics/analytics_file.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/prefs/sqlite_support.h"
#include "sdk/analytics/analytics_error.h"
#include "sdk/analytics/sqlite_handle.h"

namespace vm {

namespace {

[[noreturn]] void fail(const std::string& file_path, const std::string& reason) {
    throw AnalyticsError("cannot read analytics file " + file_path + ": " + reason);
}

// `db`'s last call returned `code`: what is wrong, in the words the game's
// own files use ("it is not an SQLite database (...)", "it is locked ...").
[[noreturn]] void fail(const std::string& file_path, sqlite3* db, int code) {
    const sqlite::Failure failure = sqlite::failure_of(db, code);
    if (failure.message.starts_with("no such table") ||
        failure.message.starts_with("no such column")) {
        fail(file_path, "it is not an analytics queue of this game (" + failure.message + ")");
    }
    fail(file_path, sqlite::describe(failure));
}

// How long a reader waits for the game's writer (creating the file, or
// checkpointing its journal) before it reports the file locked, in ms.
constexpr int kReadBusyTimeoutMs = 2000;

// "file:" and the path with everything but unreserved characters and '/'
// percent-encoded, for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string file_uri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            uri += hex;
        }
    }
    return uri;
}

// Whether the file's header says it uses the write-ahead journal.
bool in_wal_mode(const std::string& file_path) {
    std::ifstream in(file_path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    return in && header[18] == 2 && header[19] == 2;
}

SqliteConnection open_for_reading(const std::string& file_path) {
    std::error_code ec;
    const auto status = std::filesystem::status(file_path, ec);
    if (!std::filesystem::exists(status)) fail(file_path, "there is no such file");
    if (std::filesystem::is_directory(status)) fail(file_path, "it is a directory, not a file");
    if (!std::filesystem::is_regular_file(status)) fail(file_path, "it is not a regular file");
    // Reading must leave the data folder as it was. A read-only connection to
    // a WAL file makes its -shm and -wal companions when they are not there
    // (and cannot remove them again). They are missing only when no
    // connection has the file open, so nothing can change under the reader:
    // then the file is read as immutable, which needs no companions.
    std::string uri = file_uri(file_path) + "?mode=ro";
    if (in_wal_mode(file_path) && !std::filesystem::exists(file_path + "-shm", ec))
        uri = file_uri(file_path) + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) fail(file_path, raw, rc);
    // The game may be writing: wait for it rather than fail "database is locked".
    sqlite3_busy_timeout(raw, kReadBusyTimeoutMs);
    return db;
}

SqliteStatement prepare(sqlite3* db, const std::string& file_path, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK)
        fail(file_path, db, rc);
    return SqliteStatement(raw);
}

std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::string escaped(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string analytics_file_path(const std::string& data_dir) {
    return (std::filesystem::path(data_dir) / kAnalyticsFileName).string();
}

std::vector<AnalyticsEvent> read_analytics_events(const std::string& file_path,
                                                  std::int64_t after_id) {
    SqliteConnection db = open_for_reading(file_path);
    SqliteStatement select =
        prepare(db.get(), file_path,
                "SELECT id, time, session, name FROM events WHERE id > ?1 ORDER BY id");
    sqlite3_bind_int64(select.get(), 1, after_id);
    std::vector<AnalyticsEvent> events;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        events.push_back({sqlite3_column_int64(select.get(), 0), column_text(select.get(), 1),
                          column_text(select.get(), 2), column_text(select.get(), 3)});
    }
    if (rc != SQLITE_DONE) fail(file_path, db.get(), rc);
    return events;
}

std::int64_t read_last_analytics_event_id(const std::string& file_path) {
    SqliteConnection db = open_for_reading(file_path);
    SqliteStatement select =
        prepare(db.get(), file_path, "SELECT COALESCE(MAX(id), 0) FROM events");
    if (const int rc = sqlite3_step(select.get()); rc != SQLITE_ROW) fail(file_path, db.get(), rc);
    return sqlite3_column_int64(select.get(), 0);
}

int print_analytics(std::ostream& out, const std::string& data_dir, std::ostream& err) {
    const std::string file = analytics_file_path(data_dir);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // Nothing recorded yet is not a failure; and nothing is created here.
        err << "no analytics recorded yet: there is no " << file << '\n';
        return 0;
    }
    try {
        for (const AnalyticsEvent& e : read_analytics_events(file)) {
            out << e.time << ' ' << e.session << ' ' << escaped(e.name) << '\n';
        }
        out.flush();
        return 0;
    } catch (const AnalyticsError& e) {
        err << e.what() << '\n';
        return 1;
    }
}

int print_analytics(std::ostream& out, const std::string& data_dir) {
    return print_analytics(out, data_dir, std::cerr);
}

}  // namespace vm
