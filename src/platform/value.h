// A small typed value shared by clip fields, the progress store and the script driver.
// Keeping one type means the driver can compare any of them the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace bh {

using Value = std::variant<bool, std::int64_t, double, std::string>;

// Text form used by `dump`, `expect` messages and the store file.
std::string toText(const Value& v);

// Parses a command-line or script literal: "true"/"false", a whole number, a decimal, else text.
Value parseLiteral(const std::string& s);

// Whole numbers only: a bool, a double with a fraction or a text never becomes a number.
std::optional<std::int64_t> asWhole(const Value& v);
// Any number (whole or decimal), for comparisons with a tolerance.
std::optional<double> asNumber(const Value& v);

} // namespace bh
