#pragma once

#include <stdexcept>

namespace vm {

// Reading the recorded events failed; the message names the file and the reason.
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace vm
