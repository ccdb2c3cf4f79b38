// The analytics writer thread racing the threads that log. Built into the
// tsan-labelled binary, which ThreadSanitizer runs.

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "sdk/analytics/analytics_file.h"
#include "sdk/analytics/sqlite_analytics.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

constexpr int kEvents = 20000;

TEST(AnalyticsRace, EveryEventLoggedWhileTheWriterCommitsArrivesInOrder) {
    test::TempDir tmp;
    {
        // The queue has room for every event, so none need be dropped however slowly the writer
        // commits. The inner scope ends the logger before the file is read; events logged after
        // the last flush, at i = 15000, have no later flush to wait for them.
        SqliteAnalytics analytics(tmp.path().string(), kEvents);
        for (int i = 0; i < kEvents; ++i) {
            analytics.log_event("e" + std::to_string(i));
            if (i % 5000 == 0) analytics.flush();
        }
    }
    const auto events = read_analytics_events(analytics_file_path(tmp.path().string()));
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kEvents));
    for (int i = 0; i < kEvents; ++i)
        ASSERT_EQ(events[i].name, "e" + std::to_string(i));
}

TEST(AnalyticsRace, TwoLoggingThreadsAndASmallQueueLoseNothingUnaccounted) {
    test::TempDir tmp;
    std::uint64_t dropped = 0;
    {
        SqliteAnalytics analytics(tmp.path().string(), 64);
        std::thread other([&] {
            for (int i = 0; i < kEvents / 2; ++i)
                analytics.log_event("other");
        });
        for (int i = 0; i < kEvents / 2; ++i) {
            analytics.log_event("main");
            // The value is of no use here; the call makes the counter be read while the other
            // thread is logging.
            if (i % 1000 == 0) (void)analytics.dropped_events();
        }
        other.join();
        analytics.flush();
        // Read after the join and the flush, when no thread can add to it. Each of the 20000
        // events must then be either in the file or in this count.
        dropped = analytics.dropped_events();
        EXPECT_FALSE(analytics.failed());
    }
    const auto events = read_analytics_events(analytics_file_path(tmp.path().string()));
    EXPECT_EQ(events.size() + dropped, static_cast<std::size_t>(kEvents));
}

}  // namespace
}  // namespace vm
