// The real game on headless services, for tests: the same start-up as `--headless`, with the
// shipped layout and settings, plus optional fixture layout text and classes of a test's own.
#pragma once

#include "app/app.h"
#include "platform/driver.h"
#include "platform/headless.h"
#include "platform/stage.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bh::test {

struct HarnessOptions {
    std::vector<std::pair<std::string, std::string>> storeValues; // as --store-value
    std::uint64_t seed = 1;
    std::string extraLayout;                  // JSON layout text loaded after the shipped files
    std::function<void(Stage&)> registerMore; // fixture classes of the test
    bool boot = true;                         // false: set up but do not create the main clip
};

class Harness {
  public:
    explicit Harness(HarnessOptions o = {});
    Stage stage;
    HeadlessSound sound;
    HeadlessBrowser browser;
    std::unique_ptr<HeadlessAds> ads;
    HeadlessLifecycle lifecycle;
    MemoryStore store;
    Screen screen;
    Settings settings;
    Driver driver{stage};

    // Runs script text; on failure the test fails with "test:LINE: message". Returns success.
    bool run(const std::string& script);
    // Runs the script and returns its error text ("" on success), for tests of failures.
    std::string runExpectingError(const std::string& script);
    Clip& at(const std::string& path) { return driver.resolve(path); }
    Value field(const std::string& path) { return driver.field(path); }
};

std::string assetsDir();

} // namespace bh::test
