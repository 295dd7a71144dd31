// Fuzzes the settings reader: a bad file may only be refused with the reader's own message,
// and every address it accepts must be one the browser gate lets out.
#include "platform/settings.h"
#include "fuzz_support.h"
#include "platform/services.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = bh::fuzz::scratch() / "settings.json";
    bh::fuzz::writeFile(path, reinterpret_cast<const char*>(data), size);
    bh::Settings s;
    try {
        s = bh::loadSettings(path.string());
    } catch (const std::runtime_error& e) {
        BH_FUZZ_CHECK(std::string(e.what()).rfind(path.string() + ": ", 0) == 0);
        return 0;
    }
    auto fine = [](const std::string& url) { return url.empty() || bh::isSafeWebAddress(url); };
    BH_FUZZ_CHECK(fine(s.appStoreUrl) && fine(s.makerStoreUrl));
    for (const auto& url : s.walkthroughUrls)
        BH_FUZZ_CHECK(fine(url));
    return 0;
}
