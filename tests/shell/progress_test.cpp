// The progress store "Doors": the start-up load, the save step after a completion, the reload
// from the score screen, and progress surviving a restart of the game.
#include "app/app.h"
#include "platform/file_store.h"
#include "shell/shell_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/wait.h>

namespace bh::test {
namespace {

namespace fs = std::filesystem;

// Plays level k for `seconds` and completes it.
bool complete(ShellGame& g, int k, int seconds) {
    return enterLevel(g.h, k) &&
           g.run("wait " + std::to_string(seconds * 1000) + "\ntap level.finish\n");
}

// The save step reads the stored count again: another run may have stored a lower one.
TEST(Progress, CompletingLevelThreeWithTwoUnlockedStoresFourAndFlushes) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(enterLevel(g.h, 3));
    g.h.store.set("selectCnt", Value{std::int64_t{2}});
    ASSERT_TRUE(g.run("wait 125000\n"
                      "tap level.finish\n"
                      "expect label root levelpage\n"
                      "expect field root.selectCnt 4\n"
                      "expect service store.selectCnt 4\n"
                      "expect service store.gameScore3 40000\n"
                      "expect service store.timeCount3 125\n"
                      "expect service store.flushes 1\n"
                      "expect frame root.coml.comlevel.levl4 2\n"
                      "expect frame root.coml.comlevel.levl5 1\n"));
}

TEST(Progress, UnlockCountIsTheLargerOfTheStoredOneAndTheNextLevel) {
    ShellGame g(StoreValues{{"selectCnt", "5"}});
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(complete(g, 1, 10));
    ASSERT_TRUE(g.run("expect service store.selectCnt 5\n"));
}

// The save step reads the stored count by the start-up's rules, whatever another run left
// there meanwhile: no stored value can unlock a level past the last one or lower the count.
TEST(Progress, SaveStepReadsTheStoredUnlockCountByTheStartUpRules) {
    struct Case {
        const char* storedAtSave; // written while level 1 is played, with 4 unlocked
        int selectCnt;            // after completing level 1
    } cases[] = {{"9", 5}, {"3", 3}, {"0", 4}, {"-2", 4}, {"2.5", 4}, {"lots", 4}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.storedAtSave);
        ShellGame g(StoreValues{{"selectCnt", "4"}});
        ASSERT_TRUE(g.run(kToMenu));
        ASSERT_TRUE(enterLevel(g.h, 1));
        g.h.store.set("selectCnt", storeLiteral(c.storedAtSave));
        ASSERT_TRUE(g.run("wait 3000\n"
                          "tap level.finish\n"
                          "expect field root.selectCnt " +
                          std::to_string(c.selectCnt) +
                          "\n"
                          "expect service store.selectCnt " +
                          std::to_string(c.selectCnt) + "\n"));
    }
}

TEST(Progress, FirstRecordedScoreAndTimeStayForGood) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(complete(g, 2, 100)); // 50000
    ASSERT_TRUE(complete(g, 2, 25));  // the count goes on to 125: 40000, not kept
    ASSERT_TRUE(g.run("expect service store.gameScore2 50000\n"
                      "expect service store.timeCount2 100\n"
                      "expect field root.gameScore2 50000\n"
                      "expect field root.timeCount2 100\n"
                      "expect service store.flushes 2\n"));
}

// A level played partway keeps its time to itself, and level 5 never reaches the store, even
// when another level is completed afterwards.
TEST(Progress, OnlyCompletedLevelsOneToFourAreWritten) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(enterLevel(g.h, 2));
    ASSERT_TRUE(g.run("wait 30000\n"
                      "tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "expect field root.timeCount2 30\n"));
    ASSERT_TRUE(complete(g, 5, 20));
    ASSERT_TRUE(g.run("expect label root escapepage\n"
                      "expect field root.gameScore5 250000\n"
                      "expect service store.flushes 0\n"
                      "tap root.nextbtnn\n"
                      "tap root.Again_btn\n"
                      "expect field root.gameScore5 250000\n" // not stored, still in memory
                      "expect field root.timeCount5 20\n"));
    ASSERT_TRUE(complete(g, 3, 50));
    ASSERT_TRUE(g.run("expect service store.gameScore3 100000\n"
                      "expect service store.timeCount3 50\n"
                      "expect service store.gameScore2 absent\n"
                      "expect service store.timeCount2 absent\n"
                      "expect service store.gameScore5 absent\n"
                      "expect service store.timeCount5 absent\n"
                      "expect service store.gameScore6 absent\n"));
}

TEST(Progress, StartUpLoadsOnlySensibleWholeNumbers) {
    ShellGame g(StoreValues{{"gameScore1", "40000"},
                            {"timeCount1", "125"},
                            {"gameScore2", "12.5"},
                            {"timeCount2", "lots"},
                            {"gameScore3", "-40"},
                            {"timeCount3", "true"},
                            {"timeCount4", "99999999999"},
                            {"gameScore7", "7"}});
    Mainclass& m = g.shell();
    EXPECT_EQ(m.gameScore[1], 40000);
    EXPECT_EQ(m.timeCount[1], 125);
    EXPECT_EQ(m.gameScore[2], 0);
    EXPECT_EQ(m.timeCount[2], 0);
    EXPECT_EQ(m.gameScore[3], 0);
    EXPECT_EQ(m.timeCount[3], 0);
    EXPECT_EQ(m.timeCount[4], 0);
    EXPECT_EQ(m.gameScore[7], 7);
    EXPECT_EQ(m.selectCnt, 5);
}

TEST(Progress, DamagedStoredResultIsReplacedByTheCompletedOne) {
    ShellGame g(StoreValues{{"gameScore3", "lots"}, {"timeCount3", "-1"}});
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(complete(g, 3, 125));
    ASSERT_TRUE(g.run("expect service store.gameScore3 40000\n"
                      "expect service store.timeCount3 125\n"));
}

TEST(Progress, AgainReloadsTheStoredResults) {
    ShellGame g(StoreValues{{"gameScore1", "40000"}, {"timeCount1", "125"}});
    ASSERT_TRUE(g.run(kToMenu));
    ASSERT_TRUE(enterLevel(g.h, 1));
    ASSERT_TRUE(g.run("wait 5000\n"
                      "tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "expect field root.timeCount1 130\n"));
    g.shell().selectCnt = 3; // the reload leaves the unlock count alone
    g.shell().showScreen("scorepage");
    ASSERT_TRUE(g.run("expect text root.totaltime_mc 02:10\n"
                      "tap root.Again_btn\n"
                      "expect field root.timeCount1 125\n"
                      "expect field root.gameScore1 40000\n"
                      "expect field root.selectCnt 3\n"));
}

// A first process, with two levels unlocked, completes level 2 and exits; a second, the real
// program, finds the progress in the same store directory.
TEST(Progress, SurvivesARestartOfTheGame) {
    TempDir tmp("bh-shell-store");
    fs::path dir = tmp.path();
    EXPECT_EXIT(
        {
            ShellGame g({}, false);
            FileStore disk(dir.string(), std::cerr);
            disk.open("Doors");
            disk.set("selectCnt", Value{std::int64_t{2}});
            g.h.stage.services().store = &disk;
            g.boot();
            bool ok = g.run(std::string(kToMenu) + "tap root.play_btn\n"
                                                   "tap root.coml.comlevel.levl2\n"
                                                   "wait 100010\n"
                                                   "tap level.finish\n");
            std::exit(ok && disk.flushes() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    fs::path script = dir / "check.bhs";
    std::ofstream(script) << "expect field root.selectCnt 3\n"
                             "expect field root.gameScore2 50000\n"
                             "expect field root.timeCount2 100\n"
                             "wait 3000\n"
                             "tap root.play_btn\n"
                             "expect x root.coml.comlevel -1000\n"
                             "expect frame root.coml.comlevel.levl3 2\n"
                             "expect frame root.coml.comlevel.levl4 1\n";
    std::string cmd = std::string(BH_BINARY) + " --headless --script " + script.string() +
                      " --store-dir " + dir.string() + " --assets " + assetsDir();
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

} // namespace
} // namespace bh::test
