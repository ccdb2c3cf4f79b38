#pragma once
// The only addresses the platform hands to the system's URL opener.

#include <string>
#include <string_view>

namespace vm {

// True for an http:// or https:// address (scheme in any letter case) with a
// host part and nothing but printable ASCII: no spaces or control characters,
// which a real address carries percent-encoded.
bool is_web_address(std::string_view address);

// Checks an address before it is opened; a refused one is reported in the log
// under "Platform".
bool accept_web_address(std::string_view address);

// The address in double quotes, with bytes outside printable ASCII written as
// \xNN, so that a hostile address cannot forge lines in the log.
std::string printable(std::string_view text);

}  // namespace vm
