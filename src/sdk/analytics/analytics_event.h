#pragma once

#include <cstdint>
#include <string>

namespace vm {

// One recorded event, as read back from the analytics file.
struct AnalyticsEvent {
    std::int64_t id = 0;  // grows with every event, never reused
    std::string time;     // UTC, ISO-8601 with milliseconds: 2024-05-01T09:30:00.250Z
    std::string session;  // 32 hex digits, one value per running game
    std::string name;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace vm
