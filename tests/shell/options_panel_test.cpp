// The options panel over a running level: its controls, the sound switch, the walkthrough of
// the level being played, and outside links that come only from the settings.
#include "shell/shell_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

TEST(OptionsPanel, OpensOverTheLevelAndBlocksIt) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // The 520 ms wait lets the panel finish sliding from -540.15 down to 287. Finishing level 3
    // would lead to the level select, so a label that still reads addlevel shows that the tap did
    // not get through.
    ASSERT_TRUE(g.run("expect y root.optionsPanel -540.15\n"
                      "tap root.options\n"
                      "wait 520\n"
                      "expect x root.optionsPanel 584\n"
                      "expect y root.optionsPanel 287\n"
                      "expect frame root.optionsPanel.sound 1\n"
                      // the blocker takes a tap meant for the level
                      "tap level.finish\n"
                      "expect label root addlevel\n"));
    for (const char* c : {"menuBtn", "levelSelectBtn", "sound"})
        EXPECT_TRUE(g.h.at(std::string("root.optionsPanel.") + c).buttonMode) << c;
}

TEST(OptionsPanel, ALevelEndingUnderTheOpenPanelLeavesNoBlockerBehind) {
    // Levels 3 and 5 stand for the two ways a level can end: at the level select or at the escape
    // screen.
    for (int k : {3, 5}) {
        ShellGame g;
        ASSERT_TRUE(g.startLevel(k));
        ASSERT_TRUE(g.run("tap root.options\nwait 520\nexpect visible root.stopPanel true\n"));
        // The screen is changed directly because the blocker would swallow a tap on the level's
        // own finish button. If the blocker stayed visible it would lie over the next screen as
        // well.
        g.shell().showScreen(k < 5 ? "levelpage" : "escapepage");
        EXPECT_FALSE(g.h.at("root.stopPanel").visible) << "level " << k;
    }
}

TEST(OptionsPanel, ControlsActOnClickNotOnPress) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // The button is held for 600 ms, longer than the panel needs to slide in, so a panel that
    // reacted to the press would already be down. Only the release moves it, and the level select
    // button is tested the same way.
    ASSERT_TRUE(g.run("down root.options\n"
                      "wait 600\n"
                      "expect y root.optionsPanel -540.15\n"
                      "up root.options\n"
                      "wait 520\n"
                      "expect y root.optionsPanel 287\n"
                      "down root.optionsPanel.levelSelectBtn\n"
                      "expect label root addlevel\n"
                      "up root.optionsPanel.levelSelectBtn\n"
                      "expect label root levelpage\n"));
}

TEST(OptionsPanel, MenuButtonStopsTheMusicAndTheMenuStartsItAgain) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // That the music is playing would also be true if it had never stopped. The second start is
    // what shows that the menu began it anew.
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 520\n"
                      "tap root.optionsPanel.menuBtn\n"
                      "expect label root playPage\n"
                      "expect visible root.stopPanel false\n"
                      "expect exists level false\n"
                      "expect service music playing\n"
                      "expect service music.starts 2\n"));
}

TEST(OptionsPanel, SoundOffGivesASilentMenuAndOnStartsTheMusicFromTheBeginning) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // Frame 2 of the switch means off, and both sound fields are then true. The menu normally
    // starts the music, so the start count staying at 1 shows that it respects the switch.
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 520\n"
                      "tap root.optionsPanel.sound\n"
                      "expect frame root.optionsPanel.sound 2\n"
                      "expect service music stopped\n"
                      "expect field root.soundVar true\n"
                      "expect field root.pauseSoundVar true\n"
                      "tap root.optionsPanel.menuBtn\n"
                      "expect label root playPage\n"
                      "expect service music stopped\n"
                      "expect service music.starts 1\n"));
    // The level is visited again with the sound still off, because the switch has to show its
    // state on a later visit too. Turning it on makes the second start and clears both fields.
    ASSERT_TRUE(menuToLevel(g.h, 3));
    ASSERT_TRUE(g.run("tap root.options\n"
                      "wait 520\n"
                      "expect frame root.optionsPanel.sound 2\n" // the switch remembers
                      "tap root.optionsPanel.sound\n"
                      "expect frame root.optionsPanel.sound 1\n"
                      "expect service music playing\n"
                      "expect service music.starts 2\n"
                      "expect field root.soundVar false\n"
                      "expect field root.pauseSoundVar false\n"));
}

// The screen row keeps the picture's shape or stretches it, and the choice outlives the run.
TEST(OptionsPanel, TheScreenRowKeepsTheShapeAndTheStoreRemembersIt) {
    ShellGame g;
    ASSERT_TRUE(g.startLevel(3));
    // The choice is written and flushed by the tap itself, without waiting for a level to be
    // completed, so the flush count is 1 straight afterwards.
    ASSERT_TRUE(g.run("expect service screen.keepAspect false\n"
                      "tap root.options\n"
                      "wait 520\n"
                      "expect frame root.optionsPanel.aspect 1\n"
                      "tap root.optionsPanel.aspect\n"
                      "expect frame root.optionsPanel.aspect 2\n"
                      "expect service screen.keepAspect true\n"
                      "expect service store.keepAspect 1\n"
                      "expect service store.flushes 1\n"));
    EXPECT_TRUE(g.h.at("root.optionsPanel.aspect").buttonMode);
    EXPECT_EQ(g.h.screen.bandArt(), "shell/band_wall.svg");

    // A later run starts with the stored choice; the row turns it back.
    ShellGame later(StoreValues{{"keepAspect", "1"}});
    // This game is given the value that the first one wrote. The screen must already be keeping
    // the shape before the panel is opened, so the setting is applied without the row being
    // touched.
    ASSERT_TRUE(later.startLevel(3));
    // Turning the row back stores 0 rather than removing the key.
    ASSERT_TRUE(later.run("expect service screen.keepAspect true\n"
                          "tap root.options\n"
                          "wait 520\n"
                          "expect frame root.optionsPanel.aspect 2\n"
                          "tap root.optionsPanel.aspect\n"
                          "expect service screen.keepAspect false\n"
                          "expect service store.keepAspect 0\n"));
}

TEST(OptionsPanel, WalkthroughOpensThePageOfTheLevelBeingPlayed) {
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        ShellGame g;
        ASSERT_TRUE(g.startLevel(k));
        // The links are numbered from 0 and the levels from 1, hence k - 1. Opening the page
        // leaves the panel down and the clock paused: the two seconds played before the panel
        // opened are still the count after 3000 ms more.
        ASSERT_TRUE(g.run("wait 2000\n"
                          "tap root.options\n"
                          "wait 520\n"
                          "tap root.optionsPanel.walk_mc\n"
                          "expect service urls.count 1\n"
                          "expect service urls.last " +
                          g.h.settings.walkthroughUrls[k - 1] +
                          "\n"
                          "wait 3000\n"
                          "expect y root.optionsPanel 287\n"
                          "expect field root.timeCount" +
                          std::to_string(k) + " 2\n"));
    }
}

TEST(OptionsPanel, StoreLinksOpenTheMakersPage) {
    ShellGame g;
    const std::string maker = g.h.settings.makerStoreUrl;
    ASSERT_TRUE(g.run(std::string(kToMenu) +
                      "tap root.more_btn\n"
                      "expect service urls.last " +
                      maker + "\n"));
    ASSERT_TRUE(menuToLevel(g.h, 5));
    // The count of 3 is made up of the menu's link, the store page that opens on arrival at the
    // escape screen, and the score screen's link. Checking the last address alone would not show
    // that each opened just once.
    ASSERT_TRUE(g.run("tap level.finish\n"
                      "tap root.nextbtnn\n"
                      "tap root.more_btn\n"
                      "expect service urls.count 3\n"
                      "expect service urls.last " +
                      maker + "\n"));
}

TEST(OptionsPanel, ShippedLinksAreAllHttps) {
    // No game is started and nothing is overridden, so these are the settings as they come by
    // default.
    Harness h;
    std::vector<std::string> urls{h.settings.appStoreUrl, h.settings.makerStoreUrl};
    urls.insert(urls.end(), h.settings.walkthroughUrls.begin(), h.settings.walkthroughUrls.end());
    for (auto& u : urls) {
        EXPECT_EQ(u.rfind("https://", 0), 0u) << u;
        EXPECT_TRUE(isSafeWebAddress(u)) << u;
    }
}

// Links come only from the settings and only as http(s); an empty setting opens nothing.
TEST(OptionsPanel, UnsafeOrEmptyLinksOpenNothing) {
    // Besides other schemes the list has an https address with a space in it, so the right scheme
    // alone is not enough for a link to open.
    for (const char* bad : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://x.example/",
                            "https://x.example/a b"}) {
        SCOPED_TRACE(bad);
        // Booting is put off until the links have been replaced, so that start-up already sees the
        // bad ones.
        ShellGame g({}, false);
        g.h.settings.appStoreUrl = bad;
        g.h.settings.makerStoreUrl = bad;
        g.h.settings.walkthroughUrls.fill(bad);
        g.boot();
        // Whatever the refused links print is captured and dropped, as only the count of opened
        // addresses matters here.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(g.run(std::string(kToMenu) + "tap root.more_btn\n"));
        ASSERT_TRUE(menuToLevel(g.h, 5));
        // Together with the tap on the menu this passes four places that open links: more_btn, the
        // walkthrough, the arrival at the escape screen and rate_mc. The panel must be closed
        // before the level can be finished, and without the 10 ms wait rate_mc would not be wired
        // yet and its tap would prove nothing.
        ASSERT_TRUE(g.run("tap root.options\n"
                          "wait 520\n"
                          "tap root.optionsPanel.walk_mc\n"
                          "tap root.optionsPanel.closeOp\n"
                          "wait 520\n"
                          "tap level.finish\n"
                          "wait 10\n"
                          "tap root.rate_mc\n"
                          "expect service urls.count 0\n"));
        testing::internal::GetCapturedStderr();
    }
}

} // namespace
} // namespace bh::test
