#include "sdk/analytics/sqlite_analytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/move_aside.h"
#include "engine/prefs/sqlite_support.h"
#include "sdk/analytics/analytics_file.h"

namespace vm {

namespace {

constexpr std::string_view kTag = "Analytics";

// Marks the file as ours in the SQLite header ("VMAN"), so that another
// program's database in our place is recognised instead of written into.
constexpr std::int64_t kApplicationId = 0x564D414E;
constexpr int kBusyTimeoutMs = 2000;

// Stored exactly as SQLite keeps it in sqlite_schema, which is how an
// existing file's table is checked against ours (files of earlier builds
// have it too, without the application id).
constexpr const char* kCreateEvents =
    "CREATE TABLE events ( id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
    "session TEXT NOT NULL, name TEXT NOT NULL)";

// What an open file inside a write transaction holds: empty when it is our
// queue (`fresh` when it is a new, empty database); otherwise what is wrong
// with it. A failing query leaves its error in `failure`.
std::string check_queue_contents(sqlite3* db, bool& fresh, sqlite::Failure& failure) {
    fresh = false;
    const auto app_id = sqlite::query_column(db, "PRAGMA application_id", failure);
    const auto check = sqlite::query_column(db, "PRAGMA quick_check(5)", failure);
    const auto tables = sqlite::query_column(
        db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY name", failure);
    const auto events =
        sqlite::query_column(db, "SELECT sql FROM sqlite_schema WHERE name = 'events'", failure);
    if (failure.code != SQLITE_OK) return sqlite::describe(failure);
    if (check.size() != 1 || check[0] != "ok") {
        std::string report;
        for (const auto& line : check)
            report += (report.empty() ? "" : "; ") + line;
        return "it is damaged (" + report + ")";
    }
    const std::int64_t id = app_id.empty() ? 0 : std::stoll(app_id[0]);
    if (tables.empty() && id == 0) {
        fresh = true;
        return {};
    }
    const bool our_table = tables.size() == 1 && events.size() == 1 && events[0] == kCreateEvents;
    if ((id != kApplicationId && id != 0) || !our_table) {
        std::string names;
        for (const auto& name : tables)
            names += (names.empty() ? "" : ", ") + name;
        return "it is not an analytics queue of this game (tables: " +
               (names.empty() ? std::string("none") : names) + ")";
    }
    return {};
}

std::string make_session_id() {
    std::uint32_t words[4];
    try {
        std::random_device device;
        for (auto& w : words)
            w = device();
    } catch (const std::exception&) {
        // No entropy source: a clock-seeded generator still tells sessions apart.
        std::mt19937 generator(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count() ^
            std::chrono::system_clock::now().time_since_epoch().count()));
        for (auto& w : words)
            w = generator();
    }
    // Four 32-bit words at eight zero-padded hex digits each make 32 characters, plus the
    // terminating null.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
    return text;
}

// 2024-05-01T09:30:00.250Z
std::string utc_time_text(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps millis within 0 to 999 even before 1970: -1 ms
    // becomes second -1 and 999 ms. The example above is 1714555800250 ms, split into 1714555800 s
    // and 250 ms.
    const auto since_epoch = floor<milliseconds>(time).time_since_epoch();
    const auto whole_seconds = floor<seconds>(since_epoch);
    const auto millis = (since_epoch - whole_seconds).count();
    const std::time_t t = static_cast<std::time_t>(whole_seconds.count());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

SqliteAnalytics::SqliteAnalytics(const std::string& data_dir, std::size_t queue_capacity)
    : data_dir_(data_dir),
      file_path_(analytics_file_path(data_dir)),
      session_id_(make_session_id()),
      capacity_(queue_capacity) {
    // Reserved before the thread starts, so that appending under the lock does not have to grow
    // the vector.
    queue_.reserve(capacity_);
    try {
        writer_ = std::thread([this] { run_writer(); });
    } catch (const std::system_error& e) {
        // Without a writer nobody would set opened_, and flush would wait forever. Setting it
        // here, with failed_ making log_event drop everything, leaves queued_ at 0 and lets flush
        // return at once.
        fail(std::string("cannot start the writer thread: ") + e.what());
        std::lock_guard lock(mutex_);
        opened_ = true;
    }
}

SqliteAnalytics::~SqliteAnalytics() {
    {
        // Set under the lock, so that the writer cannot test its condition, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_cv_.notify_one();
    if (writer_.joinable()) writer_.join();
}

void SqliteAnalytics::log_event(std::string_view name) noexcept {
    bool warn_overflow = false;
    try {
        // The time is taken and the name copied before locking, which keeps the lock short.
        // Threads logging at once may therefore be queued slightly out of time order.
        Pending event{std::chrono::system_clock::now(), std::string(name)};
        std::lock_guard lock(mutex_);
        // A refused event raises dropped_ but not queued_, so flush never waits for it.
        // overflow_warned_ is not reset, which limits the warning to one per object.
        if (failed_ || queue_.size() >= capacity_) {
            ++dropped_;
            warn_overflow = !failed_ && !overflow_warned_;
            overflow_warned_ = overflow_warned_ || warn_overflow;
        } else {
            queue_.push_back(std::move(event));
            ++queued_;
        }
    } catch (const std::exception&) {
        // Out of memory for the name: the event is lost, the game goes on.
        return;
    }
    if (warn_overflow) {
        Log::warning(kTag, "more than " + std::to_string(capacity_) + " events waiting for " +
                               file_path_ + "; dropping new ones");
    } else {
        work_cv_.notify_one();
    }
}

void SqliteAnalytics::flush() {
    std::unique_lock lock(mutex_);
    // The target is fixed here, so events logged during the wait do not prolong it. finished_
    // grows by whole batches and may pass the target, hence the >= below.
    const std::uint64_t target = queued_;
    done_cv_.wait(lock, [&] { return opened_ && finished_ >= target; });
}

std::vector<AnalyticsEvent> SqliteAnalytics::events_since(std::int64_t id) {
    // The reader opens the file by its path, apart from the writer's connection, so it sees
    // committed rows only.
    flush();
    return read_analytics_events(file_path_, id);
}

std::int64_t SqliteAnalytics::last_event_id() {
    flush();
    return read_last_analytics_event_id(file_path_);
}

bool SqliteAnalytics::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::uint64_t SqliteAnalytics::dropped_events() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Takes mutex_ itself, so no caller may hold it. The first reason is the one logged; later calls
// return early.
void SqliteAnalytics::fail(const std::string& reason) {
    {
        std::lock_guard lock(mutex_);
        if (failed_) return;
        failed_ = true;
    }
    Log::warning(kTag, "cannot record events in " + file_path_ + ": " + reason +
                           "; events are dropped from now on");
}

// ---------------------------------------------------------------------------
// Writer thread

void SqliteAnalytics::run_writer() {
    // Opened without the lock, so log_event can already queue events meanwhile. If opening fails,
    // those events are still taken out below and counted as dropped.
    const bool usable = open_file();
    std::vector<Pending> batch;
    batch.reserve(capacity_);
    std::unique_lock lock(mutex_);
    opened_ = true;
    done_cv_.notify_all();
    while (true) {
        work_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and nothing left to commit
        // The swap hands queue_ the emptied batch vector with its reserved storage, so the two
        // buffers alternate without new allocations.
        batch.swap(queue_);
        const bool write = usable && !failed_;
        lock.unlock();
        const bool written = write && write_batch(batch);
        lock.lock();
        if (!written) dropped_ += batch.size();
        // Advanced for failed batches too, otherwise a flush waiting for those events would not
        // return.
        finished_ += batch.size();
        batch.clear();
        done_cv_.notify_all();
    }
    lock.unlock();
    // The statement goes before the connection it was prepared on. Both are closed here, before
    // the destructor's join returns.
    insert_.reset();
    db_.reset();
}

bool SqliteAnalytics::open_file() {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec) {
        fail("cannot create the folder " + data_dir_ + ": " + ec.message());
        return false;
    }
    bool file_is_bad = false;
    std::string problem = open_queue(file_is_bad);
    if (problem.empty()) return true;
    if (file_is_bad) {
        // As the preference store does: the file is kept for whoever wants to
        // look at it, and a new queue starts in its place.
        const MovedAside moved = move_aside(file_path_, utc_stamp());
        if (!moved.error.empty()) {
            fail(problem + "; and it cannot be moved aside: " + moved.error);
            return false;
        }
        Log::warning(kTag, "cannot use the analytics file " + file_path_ + ": " + problem +
                               "; moved it aside to " + moved.path.string() +
                               ", unchanged, and started a new queue");
        // Tried once more only: if the new file fails as well, recording ends instead of moving
        // files aside in a loop.
        problem = open_queue(file_is_bad);
        if (problem.empty()) return true;
    }
    fail(problem);
    return false;
}

std::string SqliteAnalytics::open_queue(bool& file_is_bad) {
    file_is_bad = false;
    insert_.reset();
    db_.reset();
    // A directory or a pipe in the queue's place is not a queue: SQLite
    // fails on the one and blocks for ever reading the other.
    std::error_code ec;
    const auto status = std::filesystem::status(file_path_, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        file_is_bad = true;
        return std::filesystem::is_directory(status) ? "it is a directory, not a database file"
                                                     : "it is not a regular file";
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        file_path_.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    db_.reset(raw);
    sqlite::Failure failure = sqlite::failure_of(raw, rc);
    if (rc != SQLITE_OK) return sqlite::describe(failure);
    sqlite3* db = db_.get();
    // A reader (`velomarch analytics`) never blocks the writer in WAL mode;
    // another copy of the game on the same file is waited for, a little.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A bad file is moved aside as it was found: no checkpoint into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto failed = [&](std::string why, bool bad) {
        sqlite::Failure ignored;
        sqlite::exec(db, "ROLLBACK", ignored);
        insert_.reset();
        db_.reset();
        file_is_bad = bad;
        return why;
    };
    // Checking the file and creating the table is one write transaction, so
    // that two copies of the game starting together take turns.
    if (!sqlite::exec(db, "BEGIN IMMEDIATE", failure))
        return failed(sqlite::describe(failure), sqlite::blames_file(failure.code));
    bool fresh = false;
    std::string problem = check_queue_contents(db, fresh, failure);
    if (!problem.empty())
        return failed(problem, failure.code == SQLITE_OK || sqlite::blames_file(failure.code));
    if (fresh && !sqlite::exec(db, kCreateEvents, failure))
        return failed(sqlite::describe(failure), false);
    const std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
    if (!sqlite::exec(db, mark.c_str(), failure) || !sqlite::exec(db, "COMMIT", failure))
        return failed(sqlite::describe(failure), false);

    const std::string mode = sqlite::switch_to_wal(db, kBusyTimeoutMs, failure);
    if (failure.code != SQLITE_OK) return failed(sqlite::describe(failure), false);
    if (mode != "wal")
        return failed("the write-ahead journal cannot be used (" + mode + ")", false);
    if (!sqlite::exec(db, "PRAGMA synchronous = FULL", failure))
        return failed(sqlite::describe(failure), false);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v3(db, "INSERT INTO events (time, session, name) VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insert, nullptr) != SQLITE_OK) {
        return failed(sqlite3_errmsg(db), false);
    }
    insert_.reset(insert);
    return {};
}

// Needs the handles from a successful open_queue. The batch is committed whole or not at all,
// which is why run_writer counts all of it as dropped on failure.
bool SqliteAnalytics::write_batch(const std::vector<Pending>& batch) {
    sqlite3* db = db_.get();
    sqlite3_stmt* insert = insert_.get();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < batch.size(); ++i) {
        const std::string time = utc_time_text(batch[i].time);
        const std::string& name = batch[i].name;
        // A stepped statement must be reset before it accepts new bindings.
        sqlite3_reset(insert);
        // time dies at the end of this round, so SQLite copies it. The session id and the names
        // outlive the bindings and are passed without a copy.
        ok = sqlite3_bind_text(insert, 1, time.data(), static_cast<int>(time.size()),
                               SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_text(insert, 2, session_id_.data(), static_cast<int>(session_id_.size()),
                               SQLITE_STATIC) == SQLITE_OK &&
             sqlite3_bind_text64(insert, 3, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8) ==
                 SQLITE_OK &&
             sqlite3_step(insert) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Read before the ROLLBACK, which would overwrite the message.
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(reason);
    }
    sqlite3_reset(insert);
    // Lets go of the pointers into the batch before run_writer clears it.
    sqlite3_clear_bindings(insert);
    return ok;
}

}  // namespace vm
