// Text forms and conversions of Value, shared by the driver, the store and the fields.
#include "value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace bh {

std::string toText(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) {
        std::ostringstream os;
        // Fifteen digits keep 0.1 as "0.1" rather than its binary tail; a whole double such as 2.0
        // prints as "2", which parseLiteral reads back as a whole number.
        os.precision(15);
        os << *d;
        return os.str();
    }
    return std::get<std::string>(v);
}

Value parseLiteral(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    if (!s.empty()) {
        // strtoll sets errno only on failure, so a stale value must be cleared first.
        // "9223372036854775808" overflows here and becomes a double below.
        errno = 0;
        char* end = nullptr;
        long long i = std::strtoll(s.c_str(), &end, 10);
        if (errno == 0 && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(s[0])))
            return static_cast<std::int64_t>(i);
        errno = 0;
        double d = std::strtod(s.c_str(), &end);
        // strtod also accepts "inf", "nan" and hex such as "0x10"; these tests leave them as text.
        if (errno == 0 && end && *end == '\0' && std::isfinite(d) &&
            !std::isspace(static_cast<unsigned char>(s[0])) && s.find_first_of("xXpP") == s.npos)
            return d;
    }
    return s;
}

std::optional<std::int64_t> asWhole(const Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto d = std::get_if<double>(&v)) {
        // The bound lies just under 2^53 (about 9.007e15), where doubles still hold every whole
        // number exactly, so the cast can neither overflow nor hide rounding.
        if (std::isfinite(*d) && std::floor(*d) == *d && std::fabs(*d) < 9.0e15)
            return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

std::optional<double> asNumber(const Value& v) {
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

} // namespace bh
