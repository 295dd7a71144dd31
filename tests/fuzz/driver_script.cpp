// Fuzzes the driver's script language against the real game on headless services: a script
// may fail with a line-numbered message, never crash the game it drives.
#include "app/app.h"
#include "fuzz_support.h"
#include "platform/driver.h"
#include "platform/headless.h"
#include "platform/stage.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Virtual time is cheap but not free: scripts that wait more than a minute in all only
// spend the fuzzer's time on the same timers.
bool waitsTooLong(const std::string& text) {
    std::istringstream lines(text);
    std::int64_t total = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string cmd, ms;
        if (!(words >> cmd >> ms) || cmd != "wait") continue;
        auto n = bh::asWhole(bh::parseLiteral(ms));
        if (n && *n > 0) total += std::min<std::int64_t>(*n, 1'000'000'000);
        if (total > 60'000) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (waitsTooLong(text)) return -1; // not added to the corpus
    static const std::string assets = BH_FUZZ_ASSETS;
    static const bh::Settings settings = bh::loadSettings(assets + "/settings.json");

    bh::Stage stage;
    bh::HeadlessSound sound;
    bh::HeadlessBrowser browser;
    bh::HeadlessAds ads(stage.clock(), stage.newOwnerId());
    bh::HeadlessLifecycle lifecycle;
    bh::MemoryStore store;
    bh::Services services{&sound, &store, &browser, &ads, &lifecycle};
    bh::Options options;
    BH_FUZZ_CHECK(bh::setupStage(stage, services, options, assets, settings));
    bh::Driver driver(stage);
    std::ostringstream out, err;
    driver.runText(text, "fuzz", out, err);
    return 0;
}
