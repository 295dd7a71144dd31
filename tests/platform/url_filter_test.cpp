// The browser gate: every address that reaches the system browser passes through it, so the
// cases that matter are the ones an attacker or a typo would try.
#include "platform/services.h"

#include <gtest/gtest.h>

#include <string>

namespace bh {
namespace {

// Passes addresses to isSafeWebAddress and compares each answer with the expected one. A table
// holds the addresses that can be written as plain C strings. An embedded NUL and the length limit
// have tests of their own, because the first needs an explicit length and the second is built to
// size.
struct Case {
    const char* url;
    bool safe;
};

TEST(UrlFilter, AcceptsOnlyPlainWebAddresses) {
    // Accepted rows come first, then refusals by scheme, host, port and character. A percent sign
    // needs two hex digits after it: %2F passes, while %2 and %zz do not. In the row with an @,
    // the real host is the part after it.
    const Case cases[] = {
        {"https://brimhollow.example/", true},
        {"http://brimhollow.example", true},
        {"HTTPS://Brimhollow.Example/Walk", true},
        {"https://brimhollow.example:8443/walkthrough/level-1?t=30&list=a+b#top", true},
        {"https://www.example.com/watch?v=a_B-9~x%2Fy", true},
        {"https://example.com/wiki/Door_(game)*,!=", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.com:/", false},
        {"https://example.com:99999/", false},
        {"https://-example.com/", false},
        {"https://good.example@evil.example/", false},
        {"https://[::1]/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.com/", false},
        {"httpx://example.com/", false},
        {"//example.com/", false},
        {" https://example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"x\"", false},
        {"https://example.com/'x'", false},
        {"https://example.com/a\\b", false},
        {"https://example.com/<script>", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/a;rm", false},
        {"https://example.com/$HOME", false},
        {"https://example.com/a\nb", false},
        {"https://example.com/a\tb", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\xc3\xa9", false},
        {"https://example.com/%", false},
        {"https://example.com/%2", false},
        {"https://example.com/%zz", false},
        {"https://example.com/#a#b", false},
    };
    // The quotes around the address make an empty one or a leading blank visible in a failure.
    for (const Case& c : cases)
        EXPECT_EQ(isSafeWebAddress(c.url), c.safe) << '"' << c.url << '"';
}

TEST(UrlFilter, NulInsideTheAddressIsRefused) {
    // The count of 23 takes in the NUL and the b after it; without it the string would stop at the
    // 21 characters before the NUL.
    EXPECT_FALSE(isSafeWebAddress(std::string("https://example.com/a\0b", 23)));
}

TEST(UrlFilter, LengthIsCappedAt2048) {
    // The head is 20 characters long, so 2028 letters reach the limit exactly and 2029 pass it by
    // one.
    const std::string head = "https://example.com/";
    EXPECT_TRUE(isSafeWebAddress(head + std::string(2048 - head.size(), 'a')));
    EXPECT_FALSE(isSafeWebAddress(head + std::string(2049 - head.size(), 'a')));
}

} // namespace
} // namespace bh
