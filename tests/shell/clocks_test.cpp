// The level clocks and scores: what a completion scores, what the score screen shows, and a
// clock that pauses exactly while the options panel is open and never counts double.
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

TEST(Clocks, ScoreIsFiftyThousandOverTheSecondsTimesAHundredTruncated) {
    struct Case {
        int seconds;
        int score;
    } cases[] = {{125, 40000}, {7, 714285}, {0, 0}, {600, 8333}, {3600, 1388}, {1, 5000000}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        ShellGame g;
        ASSERT_TRUE(g.startLevel(3));
        ASSERT_TRUE(g.run("wait " + std::to_string(c.seconds * 1000) + "\ntap level.finish\n"));
        EXPECT_EQ(g.shell().timeCount[3], c.seconds);
        EXPECT_EQ(g.shell().gameScore[3], c.score);
        EXPECT_EQ(g.shell().tId[3], 0); // the clock stopped
    }
}

TEST(Clocks, ScoreScreenShowsTheTotals) {
    struct Case {
        StoreValues store;
        int playSeconds; // in level 5 before reaching the score screen
        const char* time;
        const char* score;
    } cases[] = {
        {{}, 0, "00:00", "0"},
        {{{"timeCount1", "3700"}, {"gameScore1", "1351"}}, 25, "62:05", "201351"},
        {{{"timeCount2", "425"}}, 0, "07:05", "0"},
        {{{"timeCount4", "12000"}}, 0, "200:00", "0"},
        {{{"timeCount6", "500"}, {"gameScore7", "99"}}, 0, "00:00", "0"}, // 6 and 7 don't count
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.time);
        ShellGame g(c.store);
        ASSERT_TRUE(g.startLevel(5));
        ASSERT_TRUE(g.run("wait " + std::to_string(c.playSeconds * 1000) +
                          "\n"
                          "tap level.finish\n"
                          "tap root.nextbtnn\n"
                          "expect label root scorepage\n"
                          "expect text root.totaltime_mc " +
                          c.time + "\nexpect text root.totalscore_mc " + c.score + "\n"));
    }
}

TEST(Clocks, OptionsPanelPausesTheClockExactlyWhileItIsOpen) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    ASSERT_TRUE(g.run("wait 5500\n"
                      "expect field root.timeCount3 5\n"
                      "tap root.options\n"
                      "expect field root.tId3 0\n"
                      "expect visible root.stopPanel true\n"
                      "wait 4000\n"
                      "expect field root.timeCount3 5\n"
                      "expect y root.optionsPanel 287\n"
                      "tap root.optionsPanel.closeOp\n"
                      "expect visible root.stopPanel false\n"
                      "wait 999\n"
                      "expect field root.timeCount3 5\n"
                      "wait 1\n"
                      "expect field root.timeCount3 6\n"
                      "wait 500\n"
                      "expect y root.optionsPanel -540.15\n"
                      "expect x root.optionsPanel 584\n"
                      "wait 2500\n"
                      "expect field root.timeCount3 9\n"));
}

// A second tap on the close button while the panel slides away, or a level starting its clock
// twice, must not leave a second interval behind.
TEST(Clocks, ClockNeverCountsDouble) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.closeOp\n"
                      "wait 20\n"
                      "tap root.optionsPanel.closeOp\n"
                      "wait 980\n"
                      "expect field root.timeCount3 1\n"
                      "wait 3000\n"
                      "expect field root.timeCount3 4\n"));
    g.shell().startLevelClock(3);
    g.shell().startLevelClock(3);
    ASSERT_TRUE(g.run("wait 3000\nexpect field root.timeCount3 7\n"));
    // Every way out leaves it stopped.
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "wait 5000\n"
                      "expect field root.timeCount3 7\n"));
}

// The options button can be tapped in the play screen's first moments, before the level has run
// its start: the clock the start asks for waits for the panel to close, and a panel opened and
// closed before the start leaves the starting to the level.
TEST(Clocks, ALevelStartingUnderTheOpenOptionsPanelCountsOnlyOnceItCloses) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    g.shell().stopLevelClock(3); // as before the level's start
    ASSERT_TRUE(g.run("tap root.options\nwait 520\n"));
    g.shell().startLevelClock(3); // the level starts under the panel
    ASSERT_TRUE(g.run("expect field root.tId3 0\n"
                      "wait 3000\n"
                      "expect field root.timeCount3 0\n"
                      "tap root.optionsPanel.closeOp\n"
                      "wait 1000\n"
                      "expect field root.timeCount3 1\n"));
    g.shell().stopLevelClock(3);
    ASSERT_TRUE(g.run("tap root.options\nwait 520\ntap root.optionsPanel.closeOp\n"
                      "wait 3000\n"
                      "expect field root.tId3 0\n"
                      "expect field root.timeCount3 1\n"));
    g.shell().startLevelClock(3);
    ASSERT_TRUE(g.run("wait 1000\nexpect field root.timeCount3 2\n"));
}

TEST(Clocks, ClockCannotOutliveThePlayScreen) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    g.shell().showScreen("levelpage"); // a level leaving without stopping its clock
    ASSERT_TRUE(g.run("wait 5000\nexpect field root.timeCount3 0\n"));
}

} // namespace
} // namespace bh::test
