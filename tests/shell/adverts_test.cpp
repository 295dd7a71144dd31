// Advertisements: the banner for the whole run and the full-screen request, whose first call
// of a run only caches one.
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

TEST(Adverts, FirstRequestOfARunOnlyCaches) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    ASSERT_TRUE(g.run("tap level.advert\n"
                      "expect service ads.requests 1\n"
                      "expect service ads.shown 0\n"
                      "expect service ads.caches 1\n"
                      "wait 1000\n" // the cached one is ready by now
                      "tap level.advert\n"
                      "expect service ads.requests 2\n"
                      "expect service ads.shown 1\n"
                      "expect service ads.caches 1\n"
                      "tap level.advert\n" // nothing ready again: cache another
                      "expect service ads.shown 1\n"
                      "expect service ads.caches 2\n"));
}

TEST(Adverts, OptionsPanelAsksForOneEachTimeItOpens) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(2));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(g.run("tap root.options\n"
                          "expect service ads.requests " +
                          std::to_string(n) +
                          "\n"
                          "wait 520\n"
                          "tap root.optionsPanel.closeOp\n"
                          "wait 520\n"
                          "expect service ads.requests " +
                          std::to_string(n) + "\n"));
    }
    // The first opening caches, the second shows that one, the third caches again.
    ASSERT_TRUE(g.run("expect service ads.shown 1\nexpect service ads.caches 2\n"));
}

TEST(Adverts, MenuLevelSelectAndScoreScreenAskForNone) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    ASSERT_TRUE(g.run("tap level.finish\n"
                      "tap root.nextbtnn\n"
                      "tap root.Again_btn\n"
                      "tap root.play_btn\n"
                      "expect service ads.requests 0\n"));
    EXPECT_TRUE(g.h.ads->bannerShown());
}

} // namespace
} // namespace bh::test
