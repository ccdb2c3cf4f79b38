/*
 * Either stores a copy of the name, or counts the call and throws with the name quoted.
 */
#include "sdk/analytics/recording_analytics.h"

#include "sdk/analytics/analytics_error.h"

namespace vm {

void RecordingAnalytics::log_event(std::string_view name) {
    if (failing_) {
        ++failed_calls_;
        throw AnalyticsError("analytics service failed while logging \"" + std::string(name) +
                             "\"");
    }
    events_.emplace_back(name);
}

}  // namespace vm
