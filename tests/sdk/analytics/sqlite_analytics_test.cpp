// The SQLite analytics queue: durability, time stamps, sessions, the bounded
// queue and what happens when the file cannot be used.

#include "sdk/analytics/sqlite_analytics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "sdk/analytics/analytics_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using ::testing::ElementsAreArray;

// Runs SqliteAnalytics on real files in temporary folders and checks what gets recorded, what is
// dropped or set aside, and which warnings are logged. Logging only queues an event and a writer
// commits it in batches, so tests settle the state with flush() or by ending the object's scope
// before they read the file. events_since() and last_event_id() are expected to cover events
// logged just before them, without a flush. The fixture catches the log in memory, and a derived
// one adds a second connection that locks the file to hold the writer up.
std::vector<std::string> names_of(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e.name);
    return names;
}

// Returns a count and not a yes or no, so tests can demand that a problem is reported exactly
// once. Records of other levels or tags are ignored.
int warnings_with(const MemorySink& sink, const std::string& text) {
    int n = 0;
    for (const LogRecord& r : sink.records()) {
        if (r.level == LogLevel::Warning && r.tag == "Analytics" &&
            r.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

// '9' stands for a decimal digit, 'f' for a lower-case hex digit; anything
// else must stand as it is.
bool has_shape(const std::string& text, const std::string& shape) {
    // Equal lengths make shape[i] valid for every i below.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        // With the shape "ff", "3a" passes while "3A" and "3g" fail. A shape cannot ask for a
        // literal 9 or f, as both are placeholders.
        const bool ok = shape[i] == '9'   ? digit
                        : shape[i] == 'f' ? digit || (c >= 'a' && c <= 'f')
                                          : c == shape[i];
        if (!ok) return false;
    }
    return true;
}

// Milliseconds since the epoch of "2024-05-01T09:30:00.250Z".
long long parse_utc_ms(const std::string& text) {
    std::tm tm{};
    int ms = 0;
    // sscanf returns the number of fields it filled, so 7 means that the date, the time and the
    // milliseconds were all read.
    EXPECT_EQ(std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &tm.tm_year, &tm.tm_mon,
                          &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &ms),
              7)
        << text;
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm takes the fields as UTC, where mktime would shift them by the local zone. The example
    // above gives 1714555800 seconds, and so 1714555800250.
    return static_cast<long long>(timegm(&tm)) * 1000 + ms;
}

long long now_ms() {
    // The cast cuts to whole milliseconds, the precision of the stored stamps, so a stamp from the
    // same millisecond does not compare as earlier than the reading before it.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class SqliteAnalyticsTest : public ::testing::Test {
protected:
    std::string dir() const { return tmp.path().string(); }
    std::string file() const { return analytics_file_path(dir()); }

    test::TempDir tmp;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    // Built from log, so it must be declared after it; members are destroyed in reverse order,
    // which ends the capture before the fixture lets go of its sink.
    ScopedLogSink guard{log};
};

TEST_F(SqliteAnalyticsTest, EventsOutliveTheObjectInOrderWithTheirExactNames) {
    // The names try what could go wrong on the way to the file: a quote that would end an SQL
    // string, a line break, characters outside ASCII and an empty name.
    const std::vector<std::string> names = {"LevelStart7", "x'); DROP TABLE events; --",
                                            "two\nlines", "Ünïcode ✓", ""};
    std::string session;
    {
        SqliteAnalytics analytics(dir());
        session = analytics.session_id();
        for (const auto& n : names)
            analytics.log_event(n);
    }
    const auto events = read_analytics_events(file());
    EXPECT_THAT(names_of(events), ElementsAreArray(names));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].session, session);
        if (i > 0) {
            EXPECT_GT(events[i].id, events[i - 1].id);
        }
    }
    // No record of any level is expected, so even an informational message from a normal run would
    // fail here.
    EXPECT_TRUE(log->records().empty());
}

TEST_F(SqliteAnalyticsTest, ReopeningAppendsUnderANewSession) {
    std::string first_session, second_session;
    {
        SqliteAnalytics analytics(dir());
        first_session = analytics.session_id();
        analytics.log_event("first run");
    }
    {
        SqliteAnalytics analytics(dir());
        second_session = analytics.session_id();
        analytics.log_event("second run");
    }
    const auto events = read_analytics_events(file());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "first run");
    EXPECT_EQ(events[0].session, first_session);
    EXPECT_EQ(events[1].session, second_session);
    EXPECT_NE(first_session, second_session);
}

TEST_F(SqliteAnalyticsTest, SessionIdIs128BitsOfHexAndStableWithinTheObject) {
    SqliteAnalytics analytics(dir());
    const std::string session = analytics.session_id();
    // 32 hex digits of 4 bits each make the 128 bits.
    EXPECT_TRUE(has_shape(session, std::string(32, 'f'))) << session;
    analytics.log_event("a");
    // The flush puts the two events in different batches, which must still carry the same session.
    analytics.flush();
    analytics.log_event("b");
    EXPECT_EQ(analytics.session_id(), session);
    for (const auto& e : analytics.events_since(0))
        EXPECT_EQ(e.session, session);
}

TEST_F(SqliteAnalyticsTest, TimeIsTheUtcMomentOfLoggingWithMilliseconds) {
    SqliteAnalytics analytics(dir());
    const long long before = now_ms();
    analytics.log_event("timed");
    // Read before events_since() waits for the write, so a stamp taken at commit time instead of
    // at logging could fall after it.
    const long long after = now_ms();
    const auto events = analytics.events_since(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(has_shape(events[0].time, "9999-99-99T99:99:99.999Z")) << events[0].time;
    const long long logged = parse_utc_ms(events[0].time);
    EXPECT_GE(logged, before);
    EXPECT_LE(logged, after);
}

TEST_F(SqliteAnalyticsTest, EventsSinceAnIdListOnlyLaterOnes) {
    SqliteAnalytics analytics(dir());
    // An empty queue reports 0, which is also the mark that makes events_since() return
    // everything.
    EXPECT_EQ(analytics.last_event_id(), 0);
    analytics.log_event("before");
    const std::int64_t mark = analytics.last_event_id();
    EXPECT_GT(mark, 0);
    analytics.log_event("after 1");
    analytics.log_event("after 2");
    EXPECT_THAT(names_of(analytics.events_since(mark)), ElementsAreArray({"after 1", "after 2"}));
    // The mark itself is excluded, so asking from the newest id gives nothing.
    EXPECT_TRUE(analytics.events_since(analytics.last_event_id()).empty());
}

TEST_F(SqliteAnalyticsTest, DestructorCommitsEverythingStillQueued) {
    constexpr int kEvents = 3000;
    {
        SqliteAnalytics analytics(dir());
        // Nothing flushes here, so the destructor has to commit whatever the writer has not
        // reached. The size check below also shows that the default capacity dropped none of them.
        for (int i = 0; i < kEvents; ++i)
            analytics.log_event("e" + std::to_string(i));
    }
    const auto events = read_analytics_events(file());
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kEvents));
    EXPECT_EQ(events.back().name, "e2999");
}

// The files the queue moved aside, companions (-wal, -shm) excluded.
std::vector<std::filesystem::path> moved_aside(const std::string& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("analytics.db.bad-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    return found;
}

// ASSERT_* needs a function returning void, and a failure leaves only this helper: the calling
// test is marked failed but goes on.
void run_sql(const std::string& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A bad analytics file never stops the game nor loses the run's events: it
// is named, kept aside as it was, and a new queue records from the start.
TEST_F(SqliteAnalyticsTest, BadFileIsSetAsideAndANewQueueRecordsTheRun) {
    struct Case {
        const char* name;
        // The folder is passed along with the file because the truncated case builds its queue
        // with SqliteAnalytics, which takes a folder.
        std::function<void(const std::string& dir, const std::string& file)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string&, const std::string& file) {
             test::write_bytes(file, std::string(4096, 'x'));
         },
         "it is not an SQLite database"},
        {"truncated",
         [](const std::string& dir, const std::string& file) {
             {
                 SqliteAnalytics earlier(dir);
                 // Each row holds at least 24 characters of time, 32 of session and 11 of name, so
                 // 2000 rows fill over 130 kB. Half of that still begins with an intact SQLite
                 // header, so the file passes as a database and only its missing pages give it
                 // away.
                 for (int i = 0; i < 2000; ++i)
                     earlier.log_event("LevelStart" + std::to_string(i));
             }
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         "it is damaged"},
        {"another program's database",
         [](const std::string&, const std::string& file) {
             run_sql(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
         },
         "it is not an analytics queue of this game (tables: scores)"},
        {"an events table of another shape",
         [](const std::string&, const std::string& file) {
             // The table name matches but the columns do not, so finding a table called events is
             // not enough to accept a file.
             run_sql(file, "CREATE TABLE events (what TEXT)");
         },
         "it is not an analytics queue of this game (tables: events)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps files set aside by earlier cases out of the count
        // below.
        test::TempDir folder;
        const std::string dir = folder.path().string();
        const std::string file = analytics_file_path(dir);
        c.make(dir, file);
        const std::string before = test::read_bytes(file);
        // Drops the warnings of earlier cases and anything logged while this case's file was made.
        log->clear();
        {
            SqliteAnalytics analytics(dir);
            analytics.log_event("LevelStart1");
            analytics.log_event("LevelComplete1");
            EXPECT_THAT(names_of(analytics.events_since(0)),
                        ElementsAreArray({"LevelStart1", "LevelComplete1"}));
            EXPECT_FALSE(analytics.failed());
            EXPECT_EQ(analytics.dropped_events(), 0u);
        }
        const auto moved = moved_aside(dir);
        ASSERT_EQ(moved.size(), 1u);
        // Compared with == inside EXPECT_TRUE so that a failure does not print thousands of raw
        // bytes.
        EXPECT_TRUE(test::read_bytes(moved[0]) == before) << "the moved file was changed";
        EXPECT_EQ(warnings_with(*log, "cannot use the analytics file " + file + ": " + c.problem),
                  1);
        EXPECT_EQ(warnings_with(*log, "moved it aside to " + moved[0].string()), 1);
        // Both texts above were found once and there is one record in all, so the problem and the
        // new place are told in the same warning.
        EXPECT_EQ(log->records().size(), 1u);
    }
}

// Something that is not a file where the queue belongs is set aside as it
// is: SQLite would refuse a directory, and block for ever reading a pipe.
TEST_F(SqliteAnalyticsTest, WhatIsNotAFileInTheQueuesPlaceIsSetAside) {
    const struct {
        const char* name;
        std::function<void(const std::string& file)> make;
        // Each kind needs its own check: a directory is known by the file inside it, while a pipe
        // has no bytes to compare and opening it to read could block.
        std::function<bool(const std::filesystem::path& moved)> kept;
        const char* problem;
    } cases[] = {
        {"a directory",
         [](const std::string& file) {
             std::filesystem::create_directory(file);
             test::write_bytes(std::filesystem::path(file) / "inside", "kept");
         },
         [](const std::filesystem::path& moved) {
             return test::read_bytes(moved / "inside") == "kept";
         },
         "it is a directory, not a database file"},
        {"a pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         [](const std::filesystem::path& moved) { return std::filesystem::is_fifo(moved); },
         "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const std::string dir = folder.path().string();
        const std::string file = analytics_file_path(dir);
        c.make(file);
        log->clear();
        {
            SqliteAnalytics analytics(dir);
            analytics.log_event("LevelStart4");
            EXPECT_THAT(names_of(analytics.events_since(0)), ElementsAreArray({"LevelStart4"}));
            EXPECT_FALSE(analytics.failed());
        }
        const auto moved = moved_aside(dir);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(c.kept(moved[0]));
        EXPECT_EQ(warnings_with(*log, "cannot use the analytics file " + file + ": " + c.problem),
                  1);
    }
}

// A file written by an earlier build (no application id) is still ours.
TEST_F(SqliteAnalyticsTest, QueueOfAnEarlierBuildIsKept) {
    // The columns are those of the queue but no application id is set, so the file has to be
    // recognised by its table alone.
    run_sql(file(),
            "CREATE TABLE events ( id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
            "session TEXT NOT NULL, name TEXT NOT NULL);"
            "INSERT INTO events (time, session, name) VALUES ('t', 's', 'Old')");
    {
        SqliteAnalytics analytics(dir());
        analytics.log_event("New");
    }
    EXPECT_THAT(names_of(read_analytics_events(file())), ElementsAreArray({"Old", "New"}));
    EXPECT_TRUE(moved_aside(dir()).empty());
    EXPECT_TRUE(log->records().empty());
}

TEST_F(SqliteAnalyticsTest, DataFolderThatCannotBeMadeIsWarnedAboutOnce) {
    // A regular file takes the place of the parent folder, so creating "data" below it must fail.
    const std::string blocker = (tmp.path() / "not-a-folder").string();
    std::ofstream(blocker) << "a file where the folder should be";
    SqliteAnalytics analytics(blocker + "/data");
    analytics.log_event("lost");
    analytics.flush();
    // A second round of logging and flushing gives the failure another chance to be reported; the
    // count below must stay at 1. Both flushes also have to return although nothing can be
    // written.
    analytics.log_event("lost too");
    analytics.flush();
    EXPECT_TRUE(analytics.failed());
    EXPECT_EQ(warnings_with(*log, "cannot create the folder"), 1);
}

// Another connection holds the write lock, so the writer is stuck on its
// first batch while the game goes on logging.
class LockedFileTest : public SqliteAnalyticsTest {
protected:
    void lock_file() {
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement
        // that needs it. Tests flush an event first, so the queue has finished setting up its file
        // by then.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock_file() {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Cleared so that the destructor does not close the handle again and lock_file() can be
        // used once more.
        other = nullptr;
    }
    ~LockedFileTest() override {
        // Still open only when a failed assertion left the test between locking and unlocking.
        if (other) sqlite3_close(other);
    }

    sqlite3* other = nullptr;
};

TEST_F(LockedFileTest, FullQueueDropsNewEventsWithOneWarningWithoutWaiting) {
    constexpr std::size_t kCapacity = 4;
    constexpr int kLogged = 50;
    SqliteAnalytics analytics(dir(), kCapacity);
    analytics.log_event("committed");
    // Commits the first event and empties the queue, so all four places are free when the lock is
    // taken.
    analytics.flush();
    lock_file();
    std::vector<std::string> logged;
    for (int i = 0; i < kLogged; ++i) {
        logged.push_back("e" + std::to_string(i));
        analytics.log_event(logged.back());
    }
    // The lock must go before the flush, which waits for a writer that cannot commit while it is
    // held.
    unlock_file();
    analytics.flush();

    // At most one batch left the queue before the writer got stuck, so at
    // most two queues' worth got in; the first queue's worth always did.
    const std::size_t dropped = analytics.dropped_events();
    // With 50 logged and a capacity of 4, at most 8 got in, so at least 42 were dropped.
    EXPECT_GE(dropped, kLogged - 2 * kCapacity);
    const auto recorded = names_of(analytics.events_since(0));
    // The one committed event plus those not dropped: 42 dropped gives 9 recorded, 46 dropped
    // gives 5.
    ASSERT_EQ(recorded.size(), 1 + kLogged - dropped);
    EXPECT_EQ(recorded[0], "committed");
    // The rest are logged events, each once, in the order logged.
    auto next = logged.begin();
    for (std::size_t i = 1; i < recorded.size(); ++i) {
        // The search resumes just past the last match, so a repeated or reordered name is not
        // found and ends at logged.end().
        next = std::find(next, logged.end(), recorded[i]);
        ASSERT_NE(next, logged.end()) << recorded[i] << " out of order or unknown";
        ++next;
    }
    EXPECT_EQ(std::vector<std::string>(recorded.begin() + 1, recorded.begin() + 1 + kCapacity),
              std::vector<std::string>(logged.begin(), logged.begin() + kCapacity));
    // Waiting for a lock that is released in time, and dropping events meanwhile, do not count as
    // a failure.
    EXPECT_FALSE(analytics.failed());

    // Fills the queue a second time to show that the warning comes once per object and not once
    // per overflow.
    lock_file();
    for (int i = 0; i < kLogged; ++i)
        analytics.log_event("again");
    unlock_file();
    analytics.flush();
    EXPECT_EQ(warnings_with(*log, "dropping new ones"), 1);
}

TEST_F(LockedFileTest, WriteThatFailsEndsRecordingButKeepsWhatWasCommitted) {
    SqliteAnalytics analytics(dir());
    analytics.log_event("committed");
    analytics.flush();
    lock_file();
    analytics.log_event("lost to the lock");
    analytics.flush();  // the writer gives up after its busy time-out
    unlock_file();
    // The lock is gone by now, so losing this event too shows that recording does not resume after
    // a failed write.
    analytics.log_event("lost after the failure");
    analytics.flush();
    EXPECT_TRUE(analytics.failed());
    // One event was lost in the failed batch and one was logged afterwards; both are counted, yet
    // the log holds a single warning.
    EXPECT_EQ(analytics.dropped_events(), 2u);
    EXPECT_EQ(warnings_with(*log, "database is locked"), 1);
    EXPECT_THAT(names_of(read_analytics_events(file())), ElementsAreArray({"committed"}));
}

}  // namespace
}  // namespace vm
