#include "engine/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/sqlite_support.h"

namespace vm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTag = "Prefs";

// Marks the file as ours in the SQLite header ("VMPF"), so that another
// program's database in our place is recognised instead of written into.
constexpr std::int64_t kApplicationId = 0x564D5046;
constexpr std::int64_t kSchemaVersion = 1;

// Stored exactly as SQLite keeps it in sqlite_schema, which is how an
// existing file's table is checked against ours.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY COLLATE BINARY, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)) WITHOUT ROWID";

constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// How long a call waits for another connection's lock before failing, in ms.
constexpr int kBusyTimeoutMs = 2000;

using sqlite::blames_file;
using sqlite::describe;
using sqlite::exec;
using sqlite::query_column;
using SqlFailure = sqlite::Failure;

std::string quoted(std::string_view key) {
    // Appended rather than `"\"" + std::string`: GCC 12 at -O3 reports a false
    // -Wrestrict on the inlined insert at the front.
    std::string text = "\"";
    text += key;
    text += '"';
    return text;
}

std::string hex(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(value));
    return text;
}

// Binds the key as text of its exact length: keys are compared byte for byte.
int bind_key(sqlite3_stmt* stmt, std::string_view key) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    return sqlite3_bind_text64(stmt, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string link_target(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::string("an unreadable target") : target.string();
}

// What an opened file holds, before anything is written to it.
struct ContentCheck {
    std::string problem;  // empty for a sound store of ours or a new, empty database
    bool file_is_bad = false;
    bool fresh = false;  // a new, empty database: the table is still to be made
    sqlite::Trouble trouble = sqlite::Trouble::Damaged;
};

ContentCheck check_contents(sqlite3* db) {
    SqlFailure failure;
    auto failed = [&]() -> ContentCheck {
        return {describe(failure), blames_file(failure.code), false, sqlite::classify(failure)};
    };
    const auto application_id = query_column(db, "PRAGMA application_id", failure);
    if (failure.code != SQLITE_OK) return failed();
    const auto integrity = query_column(db, "PRAGMA integrity_check(5)", failure);
    if (failure.code != SQLITE_OK) return failed();
    if (integrity.size() != 1 || integrity[0] != "ok") {
        std::string report;
        for (const auto& line : integrity)
            report += (report.empty() ? "" : "; ") + line;
        return {"it is damaged (integrity check: " + report + ")", true};
    }
    const auto version = query_column(db, "PRAGMA user_version", failure);
    const auto objects = query_column(db, "SELECT name FROM sqlite_schema ORDER BY name", failure);
    const auto table =
        query_column(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'", failure);
    if (failure.code != SQLITE_OK) return failed();

    const std::int64_t app_id = application_id.empty() ? 0 : std::stoll(application_id[0]);
    const std::int64_t user_version = version.empty() ? 0 : std::stoll(version[0]);
    if (objects.empty() && app_id == 0 && user_version == 0) return {{}, false, true, {}};
    if (app_id != kApplicationId) {
        std::string names;
        for (const auto& name : objects)
            names += (names.empty() ? "" : ", ") + name;
        return {"it is another program's database, not a preference store (application id " +
                    hex(app_id) + ", tables: " + (names.empty() ? "none" : names) + ")",
                true};
    }
    if (user_version != kSchemaVersion) {
        return {"its store format is version " + std::to_string(user_version) +
                    ", this build reads version " + std::to_string(kSchemaVersion),
                true};
    }
    if (table.size() != 1 || table[0] != kCreateTable) {
        return {"its preference table does not have the expected columns", true};
    }
    return {};
}

// What a player is told about a store that cannot be used, finishing "your
// progress will not be saved, because ...".
std::string plain_words(sqlite::Trouble trouble) {
    using sqlite::Trouble;
    switch (trouble) {
        case Trouble::NotADatabase:
        case Trouble::Damaged:
            return "the save file is damaged";
        case Trouble::Locked:
            return "another copy of the game is using the save file";
        case Trouble::NotWritable:
            return "the game is not allowed to write its save file";
        case Trouble::DiskFull:
            return "the disk is full";
        case Trouble::CannotOpen:
        case Trouble::Other:
            break;
    }
    return "the save file cannot be opened";
}

sqlite::Trouble trouble_of_errno(int err) {
    if (err == ENOSPC || err == EDQUOT) return sqlite::Trouble::DiskFull;
    if (err == EACCES || err == EPERM || err == EROFS) return sqlite::Trouble::NotWritable;
    return sqlite::Trouble::CannotOpen;
}

// Leaves a kept statement ready for its next use however the call ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

SqlitePrefStore::SqlitePrefStore(const fs::path& data_dir)
    : file_(fs::absolute(data_dir / kFileName)) {
    bool file_is_bad = false;
    std::string problem = open_file(file_is_bad);
    if (problem.empty()) {
        persistent_ = true;
        return;
    }
    Log::error(kTag, "cannot use the preference store " + file_.string() + ": " + problem);
    if (file_is_bad) {
        const MovedAside moved = move_aside(file_, utc_stamp());
        if (moved.error.empty()) {
            Log::warning(kTag, "moved " + file_.string() + " aside to " + moved.path.string() +
                                   ", unchanged; starting a new, empty preference store");
            problem = open_file(file_is_bad);
            if (problem.empty()) {
                persistent_ = true;
                return;
            }
            Log::error(kTag,
                       "cannot create a new preference store " + file_.string() + ": " + problem);
        } else {
            Log::error(kTag, "cannot move the unusable preference store aside: " + moved.error);
            not_kept_reason_ = "the save file is damaged and cannot be set aside";
        }
    }
    Log::error(kTag, "keeping preferences in memory only, because " + file_.string() +
                         " cannot be used: progress made in this run will not be kept" +
                         (file_is_bad ? "" : "; the file is left as it is for the next run"));
    open_memory();
}

SqlitePrefStore::SqlitePrefStore(InMemoryTag) {
    open_memory();
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::in_memory() {
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(InMemoryTag{}));
}

SqlitePrefStore::~SqlitePrefStore() {
    close();
}

std::size_t SqlitePrefStore::max_path_bytes() {
    // SQLite's file layer takes paths of up to mxPathname bytes, and builds the
    // journal's name by appending "-journal" to the store's.
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const std::size_t limit = vfs ? static_cast<std::size_t>(vfs->mxPathname) : 512;
    return limit - std::strlen("-journal");
}

std::string SqlitePrefStore::path_problem(const fs::path& data_dir) {
    const std::string file = fs::absolute(data_dir / kFileName).string();
    if (file.size() <= max_path_bytes()) return {};
    return "its path is " + std::to_string(file.size()) + " bytes long, and the store can open " +
           "at most " + std::to_string(max_path_bytes()) + " (a data directory of at most " +
           std::to_string(max_path_bytes() - std::strlen(kFileName) - 1) + " bytes)";
}

std::string SqlitePrefStore::open_file(bool& file_is_bad) {
    file_is_bad = false;
    const fs::path dir = file_.parent_path();
    if (std::string why = path_problem(dir); !why.empty()) {
        not_kept_reason_ = "the path of its folder is too long";
        return why;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        const int err = errno;
        not_kept_reason_ = trouble_of_errno(err) == sqlite::Trouble::CannotOpen
                               ? "its folder cannot be used"
                               : plain_words(trouble_of_errno(err));
        return "its directory " + dir.string() + " cannot be written (" + std::strerror(err) + ")";
    }
    // A link is followed: players keep saves on other disks. Only a link to
    // something that is not a store is refused (and moved aside: the link,
    // not what it points to). A link to nothing, as when the other disk is
    // not mounted, is not the store's fault and stays.
    struct stat link {};
    const bool is_link = ::lstat(file_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    struct stat st {};
    const bool exists = ::stat(file_.c_str(), &st) == 0;
    const std::string through = is_link ? " (the link points to " + link_target(file_) + ")" : "";
    if (is_link && !exists) {
        not_kept_reason_ = "the save file is on a disk that cannot be reached";
        return "it is a link to " + link_target(file_) + ", which cannot be reached (" +
               std::strerror(errno) + ")";
    }
    if (exists && !S_ISREG(st.st_mode)) {
        file_is_bad = true;
        not_kept_reason_ = "the save file is not a file";
        return (S_ISDIR(st.st_mode) ? "it is a directory, not a database file"
                                    : "it is not a regular file") +
               through;
    }

    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const SqlFailure failure = sqlite::failure_of(db_, rc);
        std::string why = describe(failure);
        not_kept_reason_ = plain_words(sqlite::classify(failure));
        close();
        file_is_bad = exists && blames_file(rc);
        return why + through;
    }
    // SQLite quietly opens a file it may not write read-only; every later
    // set_int would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        close();
        not_kept_reason_ = plain_words(sqlite::Trouble::NotWritable);
        return "it can be read but not written (permission denied)" + through;
    }
    // Another copy of the game may be opening or writing the same store:
    // wait for it rather than fail.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Closing a connection normally checkpoints the -wal into the file and
    // deletes it. A file that turns out to be bad must be moved aside as it
    // was found, so that is held back until the file has passed its checks.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SqlFailure failure;
    auto fail = [&](std::string why, bool bad, sqlite::Trouble trouble) {
        not_kept_reason_ = plain_words(trouble);
        exec(db_, "ROLLBACK", failure);
        close();
        file_is_bad = bad;
        return why + through;
    };
    // Checking the file and making a new store is one write transaction, so
    // that two processes starting on a fresh directory take turns: the first
    // creates the store, the second waits and then finds it, instead of
    // seeing a half-made file (someone else's database, or a table that
    // suddenly exists). Nothing is written before the file is known to be a
    // sound store of ours, or an empty new file.
    if (!exec(db_, "BEGIN IMMEDIATE", failure))
        return fail(describe(failure), blames_file(failure.code), sqlite::classify(failure));
    const ContentCheck check = check_contents(db_);
    if (!check.problem.empty()) return fail(check.problem, check.file_is_bad, check.trouble);
    if (check.fresh) {
        const std::string create = std::string(kCreateTable) +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
        if (!exec(db_, create.c_str(), failure)) {
            return fail("cannot create the preference table (" + describe(failure) + ")", false,
                        sqlite::classify(failure));
        }
    }
    if (!exec(db_, "COMMIT", failure))
        return fail(describe(failure), false, sqlite::classify(failure));

    // The journal mode changes outside a transaction, once the file is ours.
    const std::string mode = sqlite::switch_to_wal(db_, kBusyTimeoutMs, failure);
    if (failure.code != SQLITE_OK)
        return fail(describe(failure), blames_file(failure.code), sqlite::classify(failure));
    if (mode != "wal") {
        return fail("the write-ahead journal cannot be used here (journal mode stays " + mode + ")",
                    false, sqlite::Trouble::Other);
    }
    // FULL syncs the journal at every commit, so a stored value also outlives
    // a power cut, not only a crash; a commit costs one fsync.
    if (!exec(db_, "PRAGMA synchronous = FULL", failure))
        return fail(describe(failure), false, sqlite::classify(failure));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    prepare_statements();
    not_kept_reason_.clear();
    return {};
}

void SqlitePrefStore::open_memory() {
    close();
    persistent_ = false;
    SqlFailure failure;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK ||
        !exec(db_, kCreateTable, failure)) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw EngineError("cannot create an in-memory preference store: " + why);
    }
    prepare_statements();
}

void SqlitePrefStore::prepare_statements() {
    // These are fixed texts that the open step has just shown to match the
    // table, so a failure here is a fault in this file, not in the data.
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, kSelect, -1, flags, &get_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kUpsert, -1, flags, &set_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kDelete, -1, flags, &delete_, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        close();
        throw EngineError("cannot prepare the preference store's statements: " + why);
    }
}

void SqlitePrefStore::close() {
    for (sqlite3_stmt** stmt : {&get_, &set_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string SqlitePrefStore::where() const {
    return persistent_ ? file_.string() : std::string("the in-memory preference store");
}

std::int32_t SqlitePrefStore::get_int(std::string_view key) const {
    std::lock_guard lock(mutex_);
    StatementUse use(get_);
    int rc = bind_key(get_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return static_cast<std::int32_t>(sqlite3_column_int64(get_, 0));
    if (rc != SQLITE_DONE) {
        Log::error(kTag, "cannot read " + quoted(key) + " from " + where() + ": " +
                             sqlite3_errmsg(db_) + "; reading it as 0");
    }
    return 0;
}

bool SqlitePrefStore::has_key(std::string_view key) const {
    std::lock_guard lock(mutex_);
    StatementUse use(get_);
    int rc = bind_key(get_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::error(kTag, "cannot look up " + quoted(key) + " in " + where() + ": " +
                             sqlite3_errmsg(db_) + "; taking it as missing");
    }
    return false;
}

void SqlitePrefStore::set_int(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    StatementUse use(set_);
    int rc = bind_key(set_, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(set_);
    if (rc != SQLITE_DONE) {
        Log::error(kTag, "cannot store " + quoted(key) + " = " + std::to_string(value) + " in " +
                             where() + ": " + sqlite3_errmsg(db_) + "; the value is lost");
    }
}

void SqlitePrefStore::delete_key(std::string_view key) {
    std::lock_guard lock(mutex_);
    StatementUse use(delete_);
    int rc = bind_key(delete_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
    if (rc != SQLITE_DONE) {
        Log::error(
            kTag, "cannot delete " + quoted(key) + " from " + where() + ": " + sqlite3_errmsg(db_));
    }
}

}  // namespace vm
