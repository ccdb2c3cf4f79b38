#pragma once
// A stand-in for the analytics service in tests: keeps the names logged, in
// order. While failing, log_event records nothing and throws AnalyticsError,
// the worst a faulty service could do, so that a test can show that its
// caller is not interrupted.

#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/analytics_sdk.h"

namespace vm {

class RecordingAnalytics final : public AnalyticsSdk {
  public:
    void log_event(std::string_view name) override;

    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

    void set_failing(bool failing) { failing_ = failing; }
    int failed_calls() const { return failed_calls_; }

  private:
    std::vector<std::string> events_;
    bool failing_ = false;
    int failed_calls_ = 0;
};

}  // namespace vm
