// What the fuzz targets share: a scratch folder of the process's own for the readers that take
// a path, and a stop that libFuzzer reports as a crash when a checked property fails.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bh::fuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bh-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& p, const char* data, std::size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(data, static_cast<long>(size));
}

// A property the code promises does not hold: report it and stop, so the input is kept.
#define BH_FUZZ_CHECK(cond)                                                                        \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

} // namespace bh::fuzz
