// The loading screen: its counter, its progress bar, and when it gives way to the menu.
#include "shell/preloader.h"
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

// The game with the loading screen reading its byte counts from `bytes`.
struct LoadingGame {
    // Shared with the source callback the factory installs, so a test that assigns to `*bytes`
    // changes what the running loading screen reads next. It must stay declared before `h`, whose
    // initializer passes it to `options`.
    std::shared_ptr<LoadBytes> bytes;
    Harness h;
    explicit LoadingGame(LoadBytes b) : bytes(std::make_shared<LoadBytes>(b)), h(options(bytes)) {}
    static HarnessOptions options(std::shared_ptr<LoadBytes> bytes) {
        HarnessOptions o;
        // The harness calls this after the normal set-up and before the main clip is created, so
        // the registration is in place when the loading screen is built.
        o.registerMore = [bytes](Stage& s) {
            s.registerClass("PreloaderClass", [bytes](Stage& st) {
                auto p = std::make_shared<PreloaderClass>(st);
                p->source = [bytes] { return *bytes; };
                return p;
            });
        };
        return o;
    }
};

// The counter gains one percent per 20 ms frame: 50 after 1000 ms, 100 after 2000 ms. The further
// second is checked to the millisecond, with frame 1 still showing at 2999 ms.
TEST(Preloader, EverythingLoadedTakesAHundredFramesAndOneSecond) {
    Harness h;
    ASSERT_TRUE(h.run("expect frame root 1\n"
                      "expect text root.preloader.pct Loading 0%\n"
                      "wait 1000\n"
                      "expect text root.preloader.pct Loading 50%\n"
                      "expect service music stopped\n"
                      "wait 1000\n"
                      "expect text root.preloader.pct Loading 100%\n"
                      "wait 999\n"
                      "expect frame root 1\n"
                      "wait 1\n"
                      "expect label root playPage\n"
                      "expect service music playing\n"
                      "expect service music.starts 1\n"));
    EXPECT_TRUE(h.stage.misses().empty());
}

TEST(Preloader, ProgressBarFollowsTheCounter) {
    Harness h;
    ASSERT_TRUE(h.run("wait 500\n"));
    // 500 ms is 25 frames, a quarter of the full width.
    EXPECT_DOUBLE_EQ(h.at("root.preloader.bar").scaleX, 0.25);
    ASSERT_TRUE(h.run("wait 1500\n"));
    EXPECT_DOUBLE_EQ(h.at("root.preloader.bar").scaleX, 1);
}

TEST(Preloader, NothingToLoadCountsAsEverythingLoaded) {
    LoadingGame g({0, 0});
    ASSERT_TRUE(g.h.run("wait 2999\nexpect frame root 1\nwait 1\nexpect label root playPage\n"));
}

TEST(Preloader, CounterWaitsForTheBytesStillLoading) {
    LoadingGame g({500, 1000});
    ASSERT_TRUE(g.h.run("wait 10000\n"
                        "expect frame root 1\n"
                        "expect text root.preloader.pct Loading 50%\n"));
    *g.bytes = {995, 1000}; // 99.5 % rounds to 100
    // From 50, the counter needs 50 more frames, or 1000 ms, to reach 100; the one-second delay
    // only starts then.
    ASSERT_TRUE(g.h.run("wait 1000\n"
                        "expect text root.preloader.pct Loading 100%\n"
                        "wait 1000\n"
                        "expect label root playPage\n"));
}

TEST(Preloader, DelayToTheMenuDiesWithTheLoadingScreen) {
    Harness h;
    ASSERT_TRUE(h.run("wait 2500\n"));
    // At 2500 ms the counter is full and the delay is half over. Waiting on to 3500 ms passes the
    // moment at which a surviving delay would have moved the root to playPage.
    h.stage.main()->gotoAndStop("levelpage");
    ASSERT_TRUE(h.run("wait 1000\nexpect label root levelpage\n"));
}

TEST(Preloader, Percent) {
    struct Case {
        LoadBytes b;
        // 1 of 200 is exactly 0.5 % and rounds up to 1, while 1 of 201 falls just below and gives
        // 0.
        int pct;
    } cases[] = {{{0, 0}, 100}, {{0, 10}, 0}, {{1, 200}, 1}, {{1, 201}, 0}, {{7, 7}, 100}};
    for (auto& c : cases)
        EXPECT_EQ(PreloaderClass::percent(c.b), c.pct) << c.b.loaded << "/" << c.b.total;
}

} // namespace
} // namespace bh::test
