#pragma once
// The analytics file: one SQLite database in the game's data folder, table
// events(id, time, session, name), written by SqliteAnalytics. These read it
// back, for the `velomarch analytics` command and the scenario runner.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "sdk/analytics/analytics_event.h"

namespace vm {

inline constexpr const char* kAnalyticsFileName = "analytics.db";

std::string analytics_file_path(const std::string& data_dir);

// The events with an id above after_id, oldest first. Throws AnalyticsError
// naming the file when it is missing or cannot be read. Reading creates and
// changes no file, and waits a little for the game's writer.
std::vector<AnalyticsEvent> read_analytics_events(const std::string& file_path,
                                                  std::int64_t after_id = 0);
// 0 when nothing was recorded yet. Throws AnalyticsError like the above.
std::int64_t read_last_analytics_event_id(const std::string& file_path);

// Prints every recorded event, one a line: "<time> <session> <name>", with
// the control characters and backslashes of a name escaped (\n, \t, \x1b, \\)
// so that a line is always one event. Returns the exit code: 0 (also when
// nothing was recorded yet: no file, and none is made), or 1 after writing to
// err what could not be read.
int print_analytics(std::ostream& out, const std::string& data_dir, std::ostream& err);
int print_analytics(std::ostream& out, const std::string& data_dir);

}  // namespace vm
