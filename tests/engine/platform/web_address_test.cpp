/*
 * Pins down which strings is_web_address() accepts and how printable() renders text for a log
 * line. A table of addresses feeds one parameterised test, and a separate test covers the
 * escaping.
 */
#include "engine/platform/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

struct AddressCase {
    std::string address;
    bool accepted;
};

// Goes through GoogleTest's own string printer, so that rows holding a newline, a NUL or other odd
// bytes show up escaped in the test output.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.address);
}

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithAHost) {
    EXPECT_EQ(is_web_address(GetParam().address), GetParam().accepted) << GetParam().address;
}

// The row with an explicit length of 21 holds the 20 visible bytes and the NUL after them. Built
// without a length, the string would stop before the NUL and test nothing new.
INSTANTIATE_TEST_SUITE_P(
    Table, WebAddress,
    testing::Values(
        AddressCase{"https://example.com/privacy", true}, AddressCase{"http://example.com", true},
        AddressCase{"HTTPS://Example.com/A?b=c&d=e#f", true},
        AddressCase{"https://play.google.com/store/apps/details?id=com.a.b", true},
        AddressCase{"https://example.com/%20space", true}, AddressCase{"file:///etc/passwd", false},
        AddressCase{"; rm -rf", false}, AddressCase{"; rm -rf ~", false},
        AddressCase{"javascript:alert(1)", false},
        AddressCase{"market://details?id=com.a.b", false}, AddressCase{"ftp://example.com", false},
        AddressCase{"", false}, AddressCase{"http://", false}, AddressCase{"https:///path", false},
        AddressCase{"https://?q", false}, AddressCase{"http:example.com", false},
        AddressCase{" https://example.com", false}, AddressCase{"-https://example.com", false},
        AddressCase{"https://exa mple.com", false},
        AddressCase{"https://example.com/\n[error] forged", false},
        AddressCase{std::string("https://example.com/\0x", 21), false},
        AddressCase{"https://example.com/\x7f", false},
        AddressCase{"https://b\xc3\xa4r.example", false}));

TEST(WebAddress, PrintableEscapesWhatCouldForgeALogLine) {
    EXPECT_EQ(printable("https://a.b/c"), "\"https://a.b/c\"");
    // Control bytes and bytes above ASCII become \x and two upper-case hex digits, so a newline
    // turns into \x0A; brackets and spaces pass unchanged.
    EXPECT_EQ(printable("x\n[error] y\x1b\xff"), "\"x\\x0A[error] y\\x1B\\xFF\"");
}

}  // namespace
}  // namespace vm
