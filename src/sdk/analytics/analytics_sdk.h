#pragma once
// The analytics service as the game uses it: log an event given by its name
// alone. Main thread. An implementation may fail inside; the game's callers
// catch whatever escapes, so even a faulty one never interrupts them.

#include <string_view>

namespace vm {

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    // Any text is a valid name.
    virtual void log_event(std::string_view name) = 0;
};

}  // namespace vm
