// Builds the headless game for tests the same way `brimhollow --headless` does.
#include "support/harness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace bh::test {

std::string assetsDir() {
    return BH_ASSETS_DIR;
}

Harness::Harness(HarnessOptions o) {
    // Built here rather than in the class because it needs the stage's clock and an owner id of
    // its own.
    ads = std::make_unique<HeadlessAds>(stage.clock(), stage.newOwnerId());
    try {
        settings = loadSettings(assetsDir() + "/settings.json");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    Options opts;
    opts.seed = o.seed;
    opts.storeValues = o.storeValues;
    // Holds plain pointers to members of this harness, which therefore has to outlive any use of
    // the services.
    Services services{&sound, &store, &browser, ads.get(), &lifecycle, &screen};
    if (!prepareStage(stage, services, opts, assetsDir(), settings))
        ADD_FAILURE() << "set-up failed";
    try {
        if (!o.extraLayout.empty()) stage.library().loadText(o.extraLayout, "fixture");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    // Comes after the shipped classes and the extra layout, so a fixture can build on or replace
    // them, and before boot, which creates the main clip.
    if (o.registerMore) o.registerMore(stage);
    if (o.boot) bootMain(stage, kMainClass);
}

// A script error is recorded as a non-fatal failure; callers wrap the result in ASSERT_TRUE to
// stop there.
bool Harness::run(const std::string& script) {
    std::ostringstream out, err;
    bool ok = driver.runText(script, "test", out, err);
    if (!ok) ADD_FAILURE() << err.str();
    if (!out.str().empty()) std::cout << out.str();
    return ok;
}

std::string Harness::runExpectingError(const std::string& script) {
    std::ostringstream out, err;
    driver.runText(script, "test", out, err);
    return err.str();
}

} // namespace bh::test
