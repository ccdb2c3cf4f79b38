#pragma once
// The analytics service: a durable local queue of events in an SQLite file
// in the data folder, one row per event with its UTC time and this object's
// session id.
//
// log_event never waits for the disk: it stamps the event and hands it to a
// writer thread through a bounded queue, and the writer commits what has
// gathered in one transaction. A committed event survives a crash of the
// game; events still queued at a crash are lost. The destructor commits
// everything queued before it returns.
//
// Nothing here throws to the game, and nothing here stops it. A file that is
// not an analytics queue of this game (garbage, damaged, another program's
// database) is named in a warning under "Analytics", moved aside unchanged
// (analytics.db.bad-<UTC time>) and replaced by a new queue. When the file
// cannot be opened or written for another reason (no folder, no permission,
// disk full, locked for too long), one warning goes to the log and the events
// from then on are dropped. A full queue drops new events too, with one
// warning, until the writer catches up. Two copies of the game may share the
// file.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/analytics/analytics_event.h"
#include "sdk/analytics/analytics_sdk.h"
#include "sdk/analytics/sqlite_handle.h"

namespace vm {

class SqliteAnalytics final : public AnalyticsSdk {
public:
    // Events waiting for the writer; at a few events a level this is never
    // reached by play.
    static constexpr std::size_t kDefaultQueueCapacity = 4096;

    // The file is opened on the writer thread, so this does not wait for it.
    explicit SqliteAnalytics(const std::string& data_dir,
                             std::size_t queue_capacity = kDefaultQueueCapacity);
    ~SqliteAnalytics() override;
    SqliteAnalytics(const SqliteAnalytics&) = delete;
    SqliteAnalytics& operator=(const SqliteAnalytics&) = delete;

    // Any thread may log.
    void log_event(std::string_view name) noexcept override;

    // Waits until the file is open (or failed to open) and every event logged
    // before the call is committed or dropped.
    void flush();
    // For the scenario runner: flush, then read the file back. Throw
    // AnalyticsError naming the file when it cannot be read.
    std::vector<AnalyticsEvent> events_since(std::int64_t id);
    std::int64_t last_event_id();

    const std::string& session_id() const { return session_id_; }
    const std::string& file_path() const { return file_path_; }
    // An internal failure has ended recording for this object.
    bool failed() const;
    // Events lost to a failure or a full queue.
    std::uint64_t dropped_events() const;

private:
    struct Pending {
        std::chrono::system_clock::time_point time;
        std::string name;
    };

    void run_writer();
    bool open_file();
    // Opens and checks the file, making the queue in a new one; returns what
    // is wrong (file_is_bad: the file itself, so it may be moved aside).
    std::string open_queue(bool& file_is_bad);
    bool write_batch(const std::vector<Pending>& batch);
    void fail(const std::string& reason);

    const std::string data_dir_;
    const std::string file_path_;
    const std::string session_id_;
    const std::size_t capacity_;

    mutable std::mutex mutex_;
    std::condition_variable work_cv_;  // wakes the writer: events or stop
    std::condition_variable done_cv_;  // wakes flush: a batch is finished
    std::vector<Pending> queue_;
    std::uint64_t queued_ = 0;    // events accepted by log_event so far
    std::uint64_t finished_ = 0;  // of those, committed or dropped by the writer
    std::uint64_t dropped_ = 0;
    bool opened_ = false;  // the writer has tried the file
    bool failed_ = false;
    bool overflow_warned_ = false;
    bool stopping_ = false;

    // Writer thread only.
    SqliteConnection db_;
    SqliteStatement insert_;

    std::thread writer_;  // last: starts once the members it reads exist
};

}  // namespace vm
