#pragma once
// What a test's memory sink holds above the debug level: what a failure
// reports, as opposed to what a catch-all records for maintainers.

#include <vector>

#include "engine/core/log.h"

namespace vm::test {

inline std::vector<LogRecord> reported(const MemorySink& sink) {
    std::vector<LogRecord> out;
    for (const LogRecord& r : sink.records())
        if (r.level != LogLevel::Debug) out.push_back(r);
    return out;
}

}  // namespace vm::test
