// The level select as the stored unlock count leaves it, sliding its strip, and the page
// memory that the score screen's "again" switches on.
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

// Loads the game as far as the level select and reads the five level buttons into a string: U for
// a button on frame 2, l for any other. With a stored count of 2 the result is "UUlll". The checks
// here are EXPECT because an ASSERT needs a function that returns void. Some tests ignore the
// string and call this only to reach the screen.
std::string levelSelectOf(ShellGame& g) {
    EXPECT_TRUE(g.run(std::string(kToMenu) + "tap root.play_btn\nexpect label root levelpage\n"));
    std::string s;
    for (int k = 1; k <= 5; ++k)
        s += g.h.at("root.coml.comlevel.levl" + std::to_string(k)).currentFrame() == 2 ? "U" : "l";
    return s;
}

// What a stored unlock count shows: which buttons are unlocked (U) or locked (l), the page
// and the arrows. A count that is not a whole number from 1 up counts as never stored, and
// one above 5 as 5, so no stored value can lock every level or reach past the last one.
TEST(LevelSelect, WhatTheStoredUnlockCountShows) {
    struct Case {
        const char* stored; // nullptr: a fresh install
        const char* buttons;
        // The strip rests at 60 for levels 1 and 2, at -1000 for levels 3 and 4 and at -2000 for
        // level 5. A count of 4 therefore opens on the same page as a count of 3.
        double stripX;
        // The next arrow moves towards page one and the prev arrow towards page three, so next is
        // hidden at 60 and prev at -2000.
        bool next, prev;
        int selectCnt;
    } cases[] = {
        {nullptr, "UUUUU", -2000, true, false, 5}, {"1", "Ullll", 60, false, true, 1},
        {"2", "UUlll", 60, false, true, 2},        {"3", "UUUll", -1000, true, true, 3},
        {"4", "UUUUl", -1000, true, true, 4},      {"5", "UUUUU", -2000, true, false, 5},
        {"6", "UUUUU", -2000, true, false, 5},     {"7", "UUUUU", -2000, true, false, 5},
        {"0", "UUUUU", -2000, true, false, 5},     {"-3", "UUUUU", -2000, true, false, 5},
        {"2.5", "UUUUU", -2000, true, false, 5},   {"lots", "UUUUU", -2000, true, false, 5},
        {"true", "UUUUU", -2000, true, false, 5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh");
        StoreValues store;
        // The fresh row leaves the key out of the store altogether, which is a different input
        // from a stored "0" even though both end at 5.
        if (c.stored) store.emplace_back("selectCnt", c.stored);
        ShellGame g(store);
        EXPECT_EQ(levelSelectOf(g), c.buttons);
        EXPECT_EQ(g.h.at("root.coml.comlevel").x, c.stripX);
        // The resting y has no exact binary form, hence the comparison with a rounding margin,
        // while the whole-number x values are compared exactly.
        EXPECT_DOUBLE_EQ(g.h.at("root.coml.comlevel").y, -24.9);
        EXPECT_EQ(g.h.at("root.nextlevel").visible, c.next);
        EXPECT_EQ(g.h.at("root.prevlevel").visible, c.prev);
        // The field holds the corrected count and not the stored one: a stored "7" reads back as
        // 5.
        EXPECT_EQ(g.shell().selectCnt, c.selectCnt);
        EXPECT_TRUE(g.h.stage.misses().empty());
    }
}

// A count of 2 opens the strip on page one, but level 3 sits on page two. The arrow tap and the
// full second of waiting bring its button into view first, so the tap that follows tests the lock
// and not a button out of sight.
TEST(LevelSelect, LockedButtonsDoNothing) {
    ShellGame g(StoreValues{{"selectCnt", "2"}});
    levelSelectOf(g);
    ASSERT_TRUE(g.run("tap root.prevlevel\n"
                      "wait 1000\n"
                      "tap root.coml.comlevel.levl3\n"
                      "wait 100\n"
                      "expect label root levelpage\n"));
    EXPECT_FALSE(g.h.at("root.coml.comlevel.levl3").buttonMode);
    EXPECT_TRUE(g.h.at("root.coml.comlevel.levl2").buttonMode);
}

TEST(LevelSelect, ArrowsSlideThePagesInOneSecond) {
    ShellGame g;
    levelSelectOf(g); // page 3
    // The slide slows down towards its end. At a constant speed the strip would stand at -1020
    // after 980 ms, yet the two checks below want it less than half a unit from -1000 and still
    // not there.
    ASSERT_TRUE(g.run("tap root.nextlevel\n"
                      "expect visible root.nextlevel true\n" // arrows change as the slide starts
                      "expect visible root.prevlevel true\n"
                      "wait 980\n"));
    EXPECT_GT(g.h.at("root.coml.comlevel").x, -1000.5);
    EXPECT_LT(g.h.at("root.coml.comlevel").x, -1000);
    // The last 20 ms land the strip exactly on its resting place. The run then visits 60, -1000
    // and -2000, waiting a full second for each slide because a press during one is ignored.
    ASSERT_TRUE(g.run("wait 20\n"
                      "expect x root.coml.comlevel -1000\n"
                      "tap root.nextlevel\n"
                      "expect visible root.nextlevel false\n"
                      "wait 1000\n"
                      "expect x root.coml.comlevel 60\n"
                      "tap root.prevlevel\n"
                      "wait 1000\n"
                      "expect x root.coml.comlevel -1000\n"
                      "tap root.prevlevel\n"
                      "expect visible root.prevlevel false\n"
                      "expect visible root.nextlevel true\n"
                      "wait 1000\n"
                      "expect x root.coml.comlevel -2000\n"
                      "expect y root.coml.comlevel -24.9\n"));
}

TEST(LevelSelect, PressDuringTheSlideIsIgnored) {
    ShellGame g;
    levelSelectOf(g);
    // The second press comes halfway through the first slide. After 2000 ms in all the strip is
    // still at -1000, so the press was neither obeyed nor kept for later; either would have taken
    // it on to 60.
    ASSERT_TRUE(g.run("tap root.nextlevel\n"
                      "wait 500\n"
                      "tap root.nextlevel\n"
                      "wait 1500\n"
                      "expect x root.coml.comlevel -1000\n"
                      "expect visible root.nextlevel true\n"));
}

// Exactly one of the three flags is set for each level, following the pages: levels 1 and 2, then
// 3 and 4, then 5. They are recorded from the first choice on, although the strip does not use
// them until selvar is true.
TEST(LevelSelect, ChoosingALevelSetsLevAndThePageItPointsTo) {
    struct Case {
        int level;
        bool hfj1, hfj2, hfj3;
    } cases[] = {{1, true, false, false},
                 {2, true, false, false},
                 {3, false, true, false},
                 {4, false, true, false},
                 {5, false, false, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        ShellGame g;
        ASSERT_TRUE(g.startLevel(c.level));
        Mainclass& m = g.shell();
        EXPECT_EQ(m.lev, c.level);
        EXPECT_EQ(g.h.driver.resolve("level").className(), "level" + std::to_string(c.level));
        EXPECT_EQ(m.hfj1, c.hfj1);
        EXPECT_EQ(m.hfj2, c.hfj2);
        EXPECT_EQ(m.hfj3, c.hfj3);
        EXPECT_FALSE(m.selvar); // until "again" the page follows the unlock count
    }
}

// Level 1 belongs to page one, so a remembered page would give 60. The strip opens at -2000
// instead, because a fresh install counts five levels as unlocked.
TEST(LevelSelect, WithoutPageMemoryTheStripFollowsTheUnlockCount) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(1));
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "expect x root.coml.comlevel -2000\n"));
}

TEST(LevelSelect, AfterAgainItOpensOnPageOneAndThenOnThePageOfTheLastLevel) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    ASSERT_TRUE(g.run("tap level.finish\n"
                      "tap root.nextbtnn\n"
                      "tap root.Again_btn\n"
                      "expect field root.selvar true\n"
                      "tap root.play_btn\n"
                      "expect x root.coml.comlevel 60\n"
                      "expect visible root.nextlevel false\n"
                      "expect visible root.prevlevel true\n"));
    ASSERT_TRUE(chooseLevel(g.h, 4));
    ASSERT_TRUE(g.run("wait 1000\n"
                      "tap level.finish\n"
                      "expect label root levelpage\n"
                      "expect x root.coml.comlevel -1000\n"
                      "expect visible root.nextlevel true\n"
                      "expect visible root.prevlevel true\n"));
    ASSERT_TRUE(chooseLevel(g.h, 5));
    // Level 5 is left through the options panel because finishing it leads to the escape screen
    // and not back to the level select.
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "expect x root.coml.comlevel -2000\n"
                      "expect visible root.prevlevel false\n"));
}

// Finished levels (those with a recorded score) carry a mark and their best score; the dots
// under the strip follow the page in view from the moment a slide starts.
TEST(LevelSelect, FinishedDoorsShowTheirBestScoreAndDotsShowThePage) {
    // Levels 2 and 4 are unlocked but have no score, so their missing marks show that a mark
    // follows the score and not the unlock count.
    ShellGame g(StoreValues{{"selectCnt", "4"}, {"gameScore1", "5000"}, {"gameScore3", "71428"}});
    levelSelectOf(g); // page 2: levels 3 and 4
    // The return type is spelled out because a plain lambda would deduce Clip and return a copy
    // instead of the clip on the stage.
    auto door = [&](int k, const char* part) -> Clip& {
        return g.h.at("root.coml.comlevel.levl" + std::to_string(k) + "." + part);
    };
    EXPECT_TRUE(door(3, "done").visible);
    EXPECT_TRUE(door(3, "best").visible);
    EXPECT_EQ(door(3, "best").text, "Best 71428");
    EXPECT_FALSE(door(4, "done").visible);
    EXPECT_FALSE(door(4, "best").visible);
    EXPECT_TRUE(door(1, "done").visible);
    EXPECT_FALSE(door(2, "done").visible);
    auto dots = [&] {
        std::string s;
        for (int k = 1; k <= 3; ++k)
            s += g.h.at("root.dot" + std::to_string(k)).currentFrame() == 2 ? "o" : ".";
        return s;
    };
    EXPECT_EQ(dots(), ".o.");
    // There is no wait before the dots are read, since they must change with the tap and not when
    // the slide ends.
    g.run("tap root.nextlevel");
    EXPECT_EQ(dots(), "o..");
    // Both waits let a slide finish, or the next press would be ignored. The two presses lead from
    // page one to page three, and the last one is again read at once.
    g.run("wait 1000\ntap root.prevlevel\nwait 1000\ntap root.prevlevel");
    EXPECT_EQ(dots(), "..o");
}

} // namespace
} // namespace bh::test
