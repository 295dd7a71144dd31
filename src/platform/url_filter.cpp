// The gate in front of the system browser: only plain http(s) addresses get out. An address from
// a settings file ends up in another program's argument list, so anything that could be read as
// a local file, a script or a shell word is refused rather than escaped.
#include "services.h"

#include <cstddef>
#include <string_view>

namespace bh {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((s[i] >= 'A' && s[i] <= 'Z' ? s[i] - 'A' + 'a' : s[i]) != prefix[i]) return false;
    return true;
}

// ASCII only, whatever the locale says a letter is.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// RFC 3986 unreserved and reserved characters, less the quote, ';' and '$' that shells and
// command lines give a meaning to.
bool isPlainUrlChar(char c) {
    constexpr std::string_view unreserved = "-._~";
    constexpr std::string_view reserved = ":/?#[]@!&()*+,=";
    return isAlnum(c) || unreserved.find(c) != std::string_view::npos ||
           reserved.find(c) != std::string_view::npos;
}

bool isHost(std::string_view host) {
    if (host.empty() || !isAlnum(host.front())) return false;
    for (char c : host)
        if (!isAlnum(c) && c != '-' && c != '.') return false;
    return true;
}

bool isPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned value = 0;
    for (char c : port) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value >= 1 && value <= 65535;
}

} // namespace

bool isSafeWebAddress(const std::string& url) {
    if (url.size() > kMaxAddressLength) return false;
    std::string_view rest(url);
    if (startsWithNoCase(rest, "https://"))
        rest.remove_prefix(8);
    else if (startsWithNoCase(rest, "http://"))
        rest.remove_prefix(7);
    else
        return false;

    // The authority has no user part: "http://good.example@evil.example" is refused.
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    std::size_t colon = authority.find(':');
    if (!isHost(authority.substr(0, colon))) return false;
    if (colon != std::string_view::npos && !isPort(authority.substr(colon + 1))) return false;

    bool fragment = false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c == '%') {
            if (i + 2 >= tail.size() || !isHex(tail[i + 1]) || !isHex(tail[i + 2])) return false;
            i += 2;
            continue;
        }
        if (c == '#') {
            if (fragment) return false; // a second '#' is no address
            fragment = true;
        }
        if (!isPlainUrlChar(c)) return false;
    }
    return true;
}

} // namespace bh
