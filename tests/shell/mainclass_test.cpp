// The screen flow as a player meets it: loading to menu, the play screen's level, the escape
// and score screens, the back key's close dialog, the music and going to the background.
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bh::test {
namespace {

// Counts the copies of the music loop that would be sounding at once.
class CopyCountingSound : public Sound {
  public:
    // Goes up with each start and back to zero on a stop, so a value above 1 means the loop was
    // started again over a copy that was still sounding.
    int copies = 0;

  protected:
    void doPlay(const std::string&, int) override { ++copies; }
    void doStopAll() override { copies = 0; }
};

// Gives the position of a child in its parent's list, where a later child is drawn above an
// earlier one. A name that is not found gives -1.
int drawOrder(Clip& parent, const std::string& name) {
    auto& kids = parent.children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->name() == name) return static_cast<int>(i);
    return -1;
}

TEST(Mainclass, LevelIsCreatedTenMillisecondsAfterThePlayScreenShows) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    // A fresh install opens the level select on the page of level 5, so its button can be tapped
    // without sliding first. The waits of 9 ms and 1 ms check both sides of the 10 ms delay. The
    // new level can be reached both as "level" and under its class name inside cont_mc.
    ASSERT_TRUE(g.run("tap root.play_btn\n"
                      "tap root.coml.comlevel.levl5\n"
                      "expect label root addlevel\n"
                      "wait 9\n"
                      "expect exists level false\n"
                      "wait 1\n"
                      "expect exists level true\n"
                      "expect exists root.cont_mc.level5 true\n"
                      "expect x level 0\n"
                      "expect y level 0\n"
                      "expect visible root.options true\n"
                      "expect visible root.stopPanel false\n"));
    EXPECT_EQ(g.log->created, 1);
    // Compares addresses, so the shell's running level and the clip found by path must be the same
    // object and not just two of the same class.
    EXPECT_EQ(g.shell().runningLevel(), g.h.driver.tryResolve("level"));
    EXPECT_TRUE(g.h.stage.misses().empty());
}

TEST(Mainclass, BlockersAndDialogAreDrawnAboveTheLevel) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    Clip& root = g.h.at("root");
    // The order matters for taps as well as looks. The blocker has to lie above the level to keep
    // taps from it, but below the options panel so that the panel's own controls still work, and
    // the close dialog has to lie above them both.
    int cont = drawOrder(root, "cont_mc");
    EXPECT_LT(cont, drawOrder(root, "options"));
    EXPECT_LT(drawOrder(root, "options"), drawOrder(root, "ophide"));
    EXPECT_LT(cont, drawOrder(root, "stopPanel"));
    EXPECT_LT(drawOrder(root, "stopPanel"), drawOrder(root, "optionsPanel"));
    EXPECT_LT(drawOrder(root, "optionsPanel"), drawOrder(root, "gamesClose_mc"));
    // The fixture level covers the canvas: these taps reach the shell only if it lies on top.
    ASSERT_TRUE(g.run("key back\n"
                      "tap root.gamesClose_mc.yes_btn\n"
                      "expect service exited true\n"));
}

TEST(Mainclass, LeavingThePlayScreenDiscardsTheLevelAndTheNextVisitStartsAfresh) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    // Kept beyond the level's end, so that its discarded state can be read and its address
    // compared with that of the next level.
    ClipPtr first = g.shell().runningLevel()->self();
    // Three seconds are played before the panel opens, and the half second spent under it adds
    // nothing because the panel pauses the clock. The second visit below adds two more seconds,
    // which makes 5.
    ASSERT_TRUE(g.run("wait 3000\n"
                      "tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.levelSelectBtn\n"
                      "expect label root levelpage\n"
                      "expect exists level false\n"
                      "expect field root.timeCount5 3\n"));
    EXPECT_TRUE(first->discarded());
    ASSERT_TRUE(chooseLevel(g.h, 5));
    EXPECT_NE(g.shell().runningLevel(), first.get());
    EXPECT_EQ(g.log->created, 2);
    // The count goes on from where it stopped.
    ASSERT_TRUE(g.run("wait 2000\nexpect field root.timeCount5 5\n"));
}

TEST(Mainclass, LevelDelayDoesNothingOnceThePlayScreenIsLeft) {
    ShellGame g;
    ASSERT_TRUE(g.run(std::string(kToMenu) + "tap root.play_btn\ntap root.coml.comlevel.levl5\n"));
    // Leaves before the 10 ms delay has run out, and the 50 ms wait then passes the moment when
    // the level would have been made.
    g.shell().showScreen("levelpage");
    ASSERT_TRUE(g.run("wait 50\nexpect label root levelpage\nexpect exists level false\n"));
    // The log is checked as well as the path, because a level that was made and thrown away at
    // once would also be missing from the stage.
    EXPECT_EQ(g.log->created, 0);
}

TEST(Mainclass, UnknownLevelClassLeavesAnEmptyPlayScreenAndSaysSoOnce) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    // Set by hand because the level select offers only levels 1 to 5. The play screen builds the
    // class name from this number, which is why the message must mention level6.
    g.shell().lev = 6; // no such level class
    // Capturing starts before the screen changes, so that a message printed at any point from then
    // on is counted. One newline stands for one message.
    testing::internal::CaptureStderr();
    g.shell().showScreen("addlevel");
    ASSERT_TRUE(g.run("wait 100\nexpect label root addlevel\nexpect exists level false\n"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("level6"), std::string::npos) << err;
    EXPECT_TRUE(g.h.at("root.cont_mc").children().empty());
}

TEST(Mainclass, EscapeAndScoreScreens) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    const std::string app = g.h.settings.appStoreUrl;
    // Arriving at the escape screen opens the store page by itself, so the count is already 1
    // before any tap. The early tap leaves it at 1, the tap after 10 ms makes it 2 and the return
    // from the score screen makes it 3. Two seconds of play give 50000 / 2 * 100 = 2500000 points.
    ASSERT_TRUE(g.run("wait 2000\n"
                      "tap level.finish\n"
                      "expect label root escapepage\n"
                      "expect service urls.count 1\n"
                      "expect service urls.last " +
                      app +
                      "\n"
                      // rate_mc reacts only from 10 ms after arrival
                      "tap root.rate_mc\n"
                      "expect service urls.count 1\n"
                      "wait 10\n"
                      "tap root.rate_mc\n"
                      "expect service urls.count 2\n"
                      "tap root.nextbtnn\n"
                      "expect label root scorepage\n"
                      "expect text root.totaltime_mc 00:02\n"
                      "expect text root.totalscore_mc 2500000\n"
                      // every arrival at the escape screen opens the store page again
                      "tap root.backbtnn\n"
                      "expect label root escapepage\n"
                      "expect service urls.count 3\n"));
}

TEST(Mainclass, RateWiringDiesWithTheEscapeScreen) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    ASSERT_TRUE(g.run("tap level.finish\nexpect label root escapepage\n"));
    // Read while the 10 ms timer that wires rate_mc is still waiting. Other timers may be pending
    // too, so the check below looks for a drop of exactly one and not for zero.
    std::size_t pending = g.h.stage.clock().pendingTimers();
    ASSERT_TRUE(g.run("tap root.nextbtnn\n"));
    EXPECT_EQ(g.h.stage.clock().pendingTimers(), pending - 1);
    // The wait goes past the moment the wiring would have run. The one opened link is from the
    // arrival at the escape screen.
    ASSERT_TRUE(g.run("wait 20\nexpect label root scorepage\nexpect service urls.count 1\n"));
}

TEST(Mainclass, ScoreDecorationPulses) {
    ShellGame g;
    ASSERT_TRUE(g.run(kToMenu));
    g.shell().showScreen("scorepage");
    Clip& deco = g.h.at("root.newlevel_mc");
    // The checks fall at 500, 700, 1200 and 2200 ms after the screen shows: shrunk to 0.9, held
    // there through the pause, back at full size, and then small again in the next round.
    ASSERT_TRUE(g.run("wait 500\n"));
    EXPECT_DOUBLE_EQ(deco.scaleX, 0.9);
    EXPECT_DOUBLE_EQ(deco.scaleY, 0.9);
    ASSERT_TRUE(g.run("wait 200\n")); // the pause between runs
    EXPECT_DOUBLE_EQ(deco.scaleX, 0.9);
    ASSERT_TRUE(g.run("wait 500\n"));
    EXPECT_DOUBLE_EQ(deco.scaleX, 1);
    ASSERT_TRUE(g.run("wait 1000\n"));
    EXPECT_LT(deco.scaleX, 1); // and again, forever
}

// The back key on every screen: the dialog shows at (631, 384) and the app stays open.
TEST(Mainclass, BackKeyShowsTheCloseDialogOnEveryScreen) {
    struct Case {
        const char* frame; // the screen's frame: loading 1, menu 3 .. score 7
        // Brings a new game to the screen in question and reports whether every step worked, so
        // that a broken route stops the test before the back key is tried.
        std::function<bool(ShellGame&)> reach;
    } cases[] = {
        {"1", [](ShellGame&) { return true; }},
        {"3", [](ShellGame& g) { return g.run(kToMenu); }},
        {"4", [](ShellGame& g) { return g.run(std::string(kToMenu) + "tap root.play_btn\n"); }},
        {"5", [](ShellGame& g) { return g.startLevel(3); }},
        {"6", [](ShellGame& g) { return g.startLevel(5) && g.run("tap level.finish\n"); }},
        {"7",
         [](ShellGame& g) {
             return g.startLevel(5) && g.run("tap level.finish\ntap root.nextbtnn\n");
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ShellGame g;
        ASSERT_TRUE(c.reach(g));
        // Tapping no starts a fade of 700 ms, and the dialog must stay visible until that is over.
        // The second wait brings the total to 720 ms, by when it is hidden and moved to y 1500.
        // The root's frame is checked before and after, because the back key must not change the
        // screen.
        ASSERT_TRUE(g.run(std::string("expect frame root ") + c.frame +
                          "\n"
                          "expect visible root.gamesClose_mc false\n"
                          "key back\n"
                          "expect service exited false\n"
                          "expect visible root.gamesClose_mc true\n"
                          "expect alpha root.gamesClose_mc 1\n"
                          "expect x root.gamesClose_mc 631\n"
                          "expect y root.gamesClose_mc 384\n"
                          "tap root.gamesClose_mc.no_btn\n"
                          "wait 350\n"
                          "expect visible root.gamesClose_mc true\n"));
        // The margin allows for alpha changing in steps from frame to frame: 0.05 is 35 ms of a
        // 700 ms fade.
        EXPECT_NEAR(g.h.at("root.gamesClose_mc").alpha, 0.5, 0.05); // halfway through 0.7 s
        // Done by the first frame after 0.7 s.
        ASSERT_TRUE(g.run(std::string("wait 370\n"
                                      "expect visible root.gamesClose_mc false\n"
                                      "expect y root.gamesClose_mc 1500\n"
                                      "expect frame root ") +
                          c.frame + "\n"));
        EXPECT_TRUE(g.h.stage.misses().empty());
    }
}

TEST(Mainclass, BackKeyDuringTheFadeShowsTheDialogAgainAtFullAlpha) {
    ShellGame g;
    // The second press comes 400 ms into the 700 ms fade. The wait of 1000 ms goes well past the
    // old fade's end, so a fade that was still running would by then have hidden the dialog and
    // moved it to 1500.
    ASSERT_TRUE(g.run(std::string(kToMenu) + "key back\n"
                                             "tap root.gamesClose_mc.no_btn\n"
                                             "wait 400\n"
                                             "key back\n"
                                             "expect alpha root.gamesClose_mc 1\n"
                                             "wait 1000\n"
                                             "expect alpha root.gamesClose_mc 1\n"
                                             "expect visible root.gamesClose_mc true\n"
                                             "expect y root.gamesClose_mc 384\n"));
}

TEST(Mainclass, YesExitsWithoutSavingAndSilencesTheMusic) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // Five seconds have been counted by the time of the exit, yet the store has no timeCount3 at
    // all, since the running count lives in the shell's field and leaving this way does not write
    // it.
    ASSERT_TRUE(g.run("wait 5000\n"
                      "key back\n"
                      "tap root.gamesClose_mc.yes_btn\n"
                      "expect service exited true\n"
                      "expect service music stopped\n"
                      "expect service store.flushes 0\n"
                      "expect service store.timeCount3 absent\n"));
}

TEST(Mainclass, AgainLeavesExactlyOneCopyOfTheMusic) {
    // The game is built without booting, because the counting sound has to be in place before
    // start-up first plays the music.
    ShellGame g({}, false);
    CopyCountingSound sound;
    g.h.stage.services().sound = &sound;
    g.boot();
    ASSERT_TRUE(g.startLevel(5));
    ASSERT_TRUE(g.run("tap level.finish\n"
                      "tap root.nextbtnn\n"
                      "expect service music playing\n"
                      "tap root.Again_btn\n"
                      "expect label root playPage\n"
                      "expect service music playing\n"));
    // Two starts but a single copy prove that the loop was stopped in between; without that stop
    // the count would be 2.
    EXPECT_EQ(sound.copies, 1);
    EXPECT_EQ(sound.starts(), 2);
    EXPECT_EQ(sound.current(), "bgSound");
}

TEST(Mainclass, GoingToTheBackgroundSilencesTheMusicUntilTheMenuShowsAgain) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // Coming back to the foreground does not bring the music back. It returns only with the menu,
    // which makes the second start.
    ASSERT_TRUE(g.run("deactivate\n"
                      "expect service music stopped\n"
                      "activate\n"
                      "wait 2000\n"
                      "expect service music stopped\n"
                      "expect field root.timeCount3 2\n" // the level clock keeps running
                      "tap root.options\n"
                      "wait 500\n"
                      "tap root.optionsPanel.menuBtn\n"
                      "expect service music playing\n"
                      "expect service music.starts 2\n"));
}

TEST(Mainclass, AfterTheEscapeScreenGoingToTheBackgroundNoLongerStopsTheMusic) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(5));
    // Going to the background is tried twice: on the escape screen the music plays on, and after
    // the menu has been shown again the same event stops it.
    ASSERT_TRUE(g.run("tap level.finish\n"
                      "expect label root escapepage\n"
                      "deactivate\n"
                      "expect service music playing\n"
                      "tap root.nextbtnn\n"
                      "tap root.Again_btn\n" // the menu listens again
                      "deactivate\n"
                      "expect service music stopped\n"));
}

TEST(Mainclass, BannerIsShownOnceAtStartUp) {
    ShellGame g;
    EXPECT_TRUE(g.h.ads->bannerShown());
    EXPECT_TRUE(g.h.lifecycle.awake());
    // Showing the banner is not counted as a full-screen request.
    ASSERT_TRUE(g.run("expect service ads.requests 0\n"));
}

} // namespace
} // namespace bh::test
