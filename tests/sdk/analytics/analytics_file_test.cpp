// Reading the analytics file back: the listing of `velomarch analytics` and
// its errors.

#include "sdk/analytics/analytics_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "sdk/analytics/analytics_error.h"
#include "sdk/analytics/sqlite_analytics.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

using ::testing::HasSubstr;

class AnalyticsFileTest : public ::testing::Test {
  protected:
    std::string dir() const { return tmp.path().string(); }
    std::string file() const { return analytics_file_path(dir()); }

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
        {"missing", [](const std::string&) {}, "no such file"},
        {"not a database",
         [](const std::string& path) { std::ofstream(path) << std::string(2048, '#'); },
         "file is not a database"},
        {"no events table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "no such table: events"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file());
        c.make(file());
        out.str("");
        err.str("");
        EXPECT_EQ(print(), 1) << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
        EXPECT_THAT(err.str(), HasSubstr(file())) << c.what;
        EXPECT_THAT(err.str(), HasSubstr(c.reason)) << c.what;
        EXPECT_THROW(read_analytics_events(file()), AnalyticsError) << c.what;
    }
}

TEST_F(AnalyticsFileTest, ReadsAfterAnIdAndTheLastId) {
    {
        SqliteAnalytics analytics(dir());
        for (const char* n : {"one", "two", "three"})
            analytics.log_event(n);
    }
    const auto all = read_analytics_events(file());
    ASSERT_EQ(all.size(), 3u);
    const auto later = read_analytics_events(file(), all[0].id);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0], all[1]);
    EXPECT_EQ(read_last_analytics_event_id(file()), all[2].id);
}

}  // namespace
}  // namespace vm
