/*
 * Holds the table of expected log errors and looks records up in it.
 */
#include "app/monkey/expected_errors.h"

namespace vm::app {

const std::vector<ExpectedError>& expected_errors() {
    // Built on the first call and kept until exit, so pointers to its entries stay valid.
    static const std::vector<ExpectedError> list{
        {"GameManager", "cannot invoke 'reverseSound'",
         "pressing the brake schedules a follow-up 2 s later of an operation the level "
         "controller does not have; nothing is to happen then"},
        {"GameManager", "cannot invoke 'reverseAudioUp'",
         "releasing the brake does the same with its own missing follow-up"},
    };
    return list;
}

// The tag must match exactly, the text only as a substring; the first matching entry wins.
const ExpectedError* expected_error(const LogRecord& record) {
    if (record.level != LogLevel::Error) return nullptr;
    for (const auto& e : expected_errors())
        if (record.tag == e.tag && record.text.find(e.text) != std::string::npos) return &e;
    return nullptr;
}

}  // namespace vm::app
