#pragma once
// What a monkey run leaves on stderr when the process dies under it (a
// crash, or a sanitizer's report): the seed and press count that play the
// same run again, and the last steps. Only one report can be live at a time.

#include <string>

namespace vm::app {

struct MonkeyOptions;

class CrashReport {
public:
    explicit CrashReport(const MonkeyOptions& options);
    ~CrashReport();
    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;

    // Remembers a step as it starts.
    void step(long long number, const std::string& line);
};

}  // namespace vm::app
