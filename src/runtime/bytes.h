// Plain bytes for state that travels: a snapshot of a running level, or a message between the
// explorer's processes. Numbers go as they lie in memory (both ends are the same program on
// the same machine); a reader past the end yields zeros and empty texts, never reads out of
// bounds, and says so through ok().
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace bh {

struct ByteWriter {
    std::string buf;
    void i64(long long v) { buf.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void u64(std::uint64_t v) { buf.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void f64(double v) { buf.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void str(const std::string& s) {
        i64(static_cast<long long>(s.size()));
        buf += s;
    }
};

struct ByteReader {
    const std::string& buf;
    std::size_t at = 0;
    bool bad = false;
    bool ok() const { return !bad; }
    bool done() const { return at >= buf.size(); }
    template <class T> T number() {
        T v{};
        if (at + sizeof v <= buf.size())
            std::memcpy(&v, buf.data() + at, sizeof v);
        else
            bad = true;
        at += sizeof v;
        return v;
    }
    long long i64() { return number<long long>(); }
    std::uint64_t u64() { return static_cast<std::uint64_t>(i64()); }
    double f64() { return number<double>(); }
    std::string str() {
        long long n = i64();
        if (n < 0 || at > buf.size() || static_cast<std::size_t>(n) > buf.size() - at) {
            bad = true;
            at = buf.size();
            return {};
        }
        std::string s = buf.substr(at, static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
        return s;
    }
};

} // namespace bh
