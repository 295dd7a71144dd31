// Fuzzes the gate in front of the system browser: whatever it lets out is a plain http(s)
// address with nothing a shell or another program's command line could read otherwise.
#include "fuzz_support.h"
#include "platform/services.h"

#include <cctype>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (!bh::isSafeWebAddress(url)) return 0;
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    BH_FUZZ_CHECK(lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0);
    BH_FUZZ_CHECK(url.size() <= 2048);
    // A host follows the scheme at once: no empty host, no user part before it.
    const std::string rest = url.substr(lower.rfind("https://", 0) == 0 ? 8 : 7);
    BH_FUZZ_CHECK(!rest.empty() && std::isalnum(static_cast<unsigned char>(rest[0])));
    BH_FUZZ_CHECK(rest.substr(0, rest.find_first_of("/?#")).find('@') == std::string::npos);
    for (unsigned char c : url)
        BH_FUZZ_CHECK(c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '`' && c != '\\' &&
                      c != ';' && c != '$' && c != '<' && c != '>' && c != '|');
    return 0;
}
