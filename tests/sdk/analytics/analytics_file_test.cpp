// Reading the analytics file back: the listing of `velomarch analytics` and
// its errors.

#include "sdk/analytics/analytics_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "sdk/analytics/analytics_error.h"
#include "sdk/analytics/sqlite_analytics.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using ::testing::HasSubstr;

// Most tests fill a queue in a temporary folder through SqliteAnalytics, then read the same file
// back with print_analytics, read_analytics_events or read_last_analytics_event_id. The writer
// sits in its own block because its destructor commits what is still queued, and reading starts
// after that. Listing and messages go to separate string streams, so a test can check the exit
// code, the events and the complaint apart. Raw SQLite connections make a foreign database and
// play the game holding its lock.
class AnalyticsFileTest : public ::testing::Test {
protected:
    std::string dir() const { return tmp.path().string(); }
    std::string file() const { return analytics_file_path(dir()); }

    // Both streams keep their text between calls, so a test that prints more than once has to
    // empty them in between.
    int print() { return print_analytics(out, dir(), err); }

    test::TempDir tmp;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AnalyticsFileTest, PrintsOneLinePerEventAsTimeSessionName) {
    std::string session;
    {
        SqliteAnalytics analytics(dir());
        session = analytics.session_id();
        analytics.log_event("LevelStart3");
        analytics.log_event("MainMenuOpened");
    }
    // The time stamps cannot be known beforehand, so the expected listing is built from the events
    // as read back.
    const auto events = read_analytics_events(file());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out.str(), events[0].time + " " + session + " LevelStart3\n" + events[1].time + " " +
                             session + " MainMenuOpened\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(AnalyticsFileTest, ControlCharactersInANameCannotBreakTheOneLinePerEventListing) {
    {
        SqliteAnalytics analytics(dir());
        analytics.log_event("a\nb\tc\\d\x1b[31me\r");
    }
    EXPECT_EQ(print(), 0);
    const std::string listing = out.str();
    // The backslash in the name is doubled as well, so an escaped newline and a name that really
    // holds a backslash followed by n stay apart in the listing.
    EXPECT_THAT(listing, HasSubstr(" a\\nb\\tc\\\\d\\x1b[31me\\r\n"));
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1);
}

TEST_F(AnalyticsFileTest, NoEventsYetPrintsNothing) {
    { SqliteAnalytics analytics(dir()); }
    EXPECT_EQ(print(), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(AnalyticsFileTest, UnreadableFilesFailNamingTheFileAndTheReason) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) { std::ofstream(path) << std::string(2048, '#'); },
         "it is not an SQLite database (file is not a database)"},
        {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
         "it is a directory, not a file"},
        {"no events table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             // This leaves a valid database, so the failure has to come from the missing table and
             // not from the file format.
             sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "it is not an analytics queue of this game (no such table: events)"},
    };
    for (const Case& c : cases) {
        // The cases share one path and one of them leaves a directory there; remove_all clears
        // either kind and accepts an absent path.
        std::filesystem::remove_all(file());
        c.make(file());
        // Text left from the previous case could satisfy the checks below, since the file name is
        // the same in every case.
        out.str("");
        err.str("");
        EXPECT_EQ(print(), 1) << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
        EXPECT_THAT(err.str(), HasSubstr(file())) << c.what;
        EXPECT_THAT(err.str(), HasSubstr(c.reason)) << c.what;
        EXPECT_THROW(read_analytics_events(file()), AnalyticsError) << c.what;
    }
}

// Every entry of a folder, with its bytes, to show that reading changed nothing.
std::string folder_state(const std::filesystem::path& dir) {
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        entries.push_back(e.path().filename().string() + ":" +
                          std::string(std::istreambuf_iterator<char>(in), {}) + "\n");
    }
    // directory_iterator gives no fixed order, so without sorting two equal folders could yield
    // different strings.
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const auto& e : entries)
        out += e;
    return out;
}

TEST_F(AnalyticsFileTest, ListingCreatesNothing) {
    // No data folder at all: nothing recorded yet, and no folder is made.
    const std::filesystem::path missing = tmp.path() / "never-played";
    EXPECT_EQ(print_analytics(out, missing.string(), err), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_THAT(err.str(), HasSubstr("no analytics recorded yet"));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // A queue the game has closed: the listing leaves no -wal or -shm behind.
    {
        SqliteAnalytics analytics(dir());
        analytics.log_event("LevelStart1");
    }
    // Taken after the writer has closed the file, so its own clean-up cannot be mistaken for a
    // change made by the listing.
    const std::string before = folder_state(tmp.path());
    EXPECT_EQ(print(), 0);
    EXPECT_THAT(out.str(), HasSubstr(" LevelStart1\n"));
    // Compared with == inside EXPECT_TRUE so that a failure does not print the raw database bytes.
    EXPECT_TRUE(folder_state(tmp.path()) == before) << "the folder changed";
}

// The game holds the file while it creates its queue; the listing waits for
// it instead of failing "database is locked".
TEST_F(AnalyticsFileTest, ListingWaitsForTheGameBrieflyInsteadOfFailing) {
    {
        SqliteAnalytics analytics(dir());
        analytics.log_event("LevelStart1");
    }
    sqlite3* game = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &game), SQLITE_OK);
    // In WAL mode an exclusive transaction still lets readers in, so the journal mode is changed
    // first, outside the transaction, to make the lock really shut the listing out.
    ASSERT_EQ(sqlite3_exec(game,
                           "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; "
                           "INSERT INTO events (time, session, name) VALUES ('t', 's', 'Late')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(game);
    std::thread release([game] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(game, "COMMIT", nullptr, nullptr, nullptr);
    });
    const int rc = print();
    // The thread uses the connection until its COMMIT, so it has to end before the handle is
    // closed.
    release.join();
    sqlite3_close(game);
    EXPECT_EQ(rc, 0) << err.str();
    // This event was uncommitted while the lock was held, so seeing it shows that the listing read
    // after the COMMIT.
    EXPECT_THAT(out.str(), HasSubstr(" Late\n"));
}

TEST_F(AnalyticsFileTest, ReadsAfterAnIdAndTheLastId) {
    {
        SqliteAnalytics analytics(dir());
        for (const char* n : {"one", "two", "three"})
            analytics.log_event(n);
    }
    const auto all = read_analytics_events(file());
    ASSERT_EQ(all.size(), 3u);
    // The given id is excluded: passing the first of three ids leaves two events.
    const auto later = read_analytics_events(file(), all[0].id);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0], all[1]);
    EXPECT_EQ(read_last_analytics_event_id(file()), all[2].id);
}

}  // namespace
}  // namespace vm
