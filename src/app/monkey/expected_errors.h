#pragma once
// The errors the game writes to its log on purpose: lines at error level
// that come from the way the game is made, not from a fault. This is the one
// list of them; the monkey player fails on every other error line, so a new
// entry here needs its reason.

#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace vm::app {

struct ExpectedError {
    std::string_view tag;   // the log line's subsystem tag, exactly
    std::string_view text;  // a part of the line's text
    std::string_view why;
};

const std::vector<ExpectedError>& expected_errors();
// The entry that `record` matches, or nullptr when it is not expected (or
// not an error at all).
const ExpectedError* expected_error(const LogRecord& record);

}  // namespace vm::app
