// How the runtime answers taps, played in the real game on level 3: the "no" shake and sound of
// a use that matches nothing, the flight of a picked item into the bar with the "+1" on the
// page arrow, and the sound switch silencing the effects. None of it may change an outcome.
#include "support/level_rig.h"

#include <cstdio>

namespace bh::test {
namespace {

int effects(LevelRig& g) {
    return static_cast<int>(*asWhole(*g.h.stage.services().query("sound.count")));
}
std::string lastEffect(LevelRig& g) {
    return toText(*g.h.stage.services().query("sound.last"));
}

// The coin of the hall's "zoom3", taken as a player takes it; it lands in slot 1.
constexpr const char* kTakeCoin = "tap level.hit2\ntap level.thing2\nwait 300\ntap level.back_btn";

TEST(Feedback, AWrongItemShakesItsIconWithTheDullSoundAndOnlyEndsTheSelection) {
    LevelRig g(3);
    ASSERT_TRUE(g.run(kTakeCoin));
    g.run("tap level.hit10\nexpect label level zoom15");
    g.select(2);
    Clip& icon = g.at("level.storagedevice.stobj2");
    const double home = icon.x;
    const int before = effects(g);
    g.run("tap level.puzclue.hitstobj5");
    EXPECT_EQ(lastEffect(g), "fail");
    EXPECT_EQ(effects(g), before + 1);
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_TRUE(g.lv().holds(2));
    EXPECT_FALSE(g.lv().flag("use5"));
    double widest = 0;
    for (int t = 0; t < 10; ++t) {
        g.run("wait 20");
        widest = std::max(widest, std::abs(icon.x - home));
    }
    EXPECT_GT(widest, 3) << "the icon shakes";
    EXPECT_DOUBLE_EQ(icon.x, home) << "and stands in its slot again after 200 ms";
    EXPECT_EQ(g.at("level.puzclue").currentFrame(), 1);
}

TEST(Feedback, ALockedSpotTappedWithNothingInHandShakesAndStaysLocked) {
    LevelRig g(3);
    g.run("tap level.hit8\nexpect label level zoom13");
    Clip& box = g.at("level.coinbox");
    const double home = box.x;
    g.run("tap level.coinbox.hitstobj4\nwait 80");
    EXPECT_EQ(lastEffect(g), "fail");
    EXPECT_NE(box.x, home);
    g.run("wait 200");
    EXPECT_DOUBLE_EQ(box.x, home);
    EXPECT_EQ(box.currentFrame(), 1);
    EXPECT_EQ(g.lv().currentLabel(), "zoom13");
}

TEST(Feedback, APickedItemFliesToItsSlotIn300MsWhileTapsGoOn) {
    LevelRig g(3);
    g.run("tap level.hit2");
    Point spot = g.at("level.thing2").stageBounds().centre();
    g.run("tap level.thing2");
    EXPECT_EQ(lastEffect(g), "pickup");
    // The bar holds the item at once; what flies is a copy that takes no taps.
    EXPECT_EQ(g.lv().slotOf(2), 1);
    Clip& icon = g.at("level.storagedevice.stobj2");
    Point slot = icon.localToStage({0, 0});
    Clip* flyer = g.h.driver.tryResolve("level.flying2");
    ASSERT_NE(flyer, nullptr);
    EXPECT_FALSE(flyer->mouseEnabled);
    EXPECT_NEAR(flyer->x, spot.x, 1e-6);
    EXPECT_NEAR(flyer->y, spot.y, 1e-6);
    g.run("wait 140");
    EXPECT_GT(flyer->x, spot.x + 1);
    EXPECT_LT(flyer->x, slot.x - 1);
    g.run("tap level.back_btn\nexpect label level bg1"); // in flight, a tap still works
    g.run("wait 160");
    EXPECT_EQ(g.h.driver.tryResolve("level.flying2"), nullptr);
    EXPECT_EQ(icon.alpha, 1);
    EXPECT_EQ(icon.localToStage({0, 0}).y, slot.y);
}

TEST(Feedback, AnItemLandingOnAnotherPageMarksItsArrowUntilThatPageIsShown) {
    LevelRig g(3);
    for (int id : {3, 4, 5, 6, 8})
        g.give(id);
    g.run("tap level.hit2\ntap level.thing2");
    ASSERT_EQ(g.lv().slotOf(2), 6);
    Clip& news = g.at("level.next_inv.news");
    EXPECT_TRUE(news.visible);
    EXPECT_EQ(g.at("level.next_inv.news.label").text, "+1");
    EXPECT_FALSE(g.at("level.prev_inv.news").visible);
    g.run("wait 300");
    EXPECT_EQ(g.h.driver.tryResolve("level.flying2"), nullptr);
    EXPECT_NE(news.scaleX, 1) << "it pulses";
    g.run("wait 1000\ntap level.next_inv");
    EXPECT_FALSE(news.visible);
    EXPECT_TRUE(g.lv().unseenItems().empty());
    g.run("tap level.prev_inv");
    EXPECT_FALSE(news.visible) << "seen once is seen";
}

TEST(Feedback, TheSoundSwitchSilencesTheEffectsWithTheMusic) {
    LevelRig g(3);
    g.run("tap level.hit1\nexpect service sound.last tap");
    g.run("tap root.options\nwait 520\ntap root.optionsPanel.sound\ntap root.optionsPanel.closeOp\n"
          "wait 520");
    const int before = effects(g);
    g.run("tap level.thing1\ntap level.back_btn\nexpect label level bg1");
    EXPECT_EQ(effects(g), before);
    g.run("tap root.options\nwait 520\ntap root.optionsPanel.sound\ntap root.optionsPanel.closeOp");
    EXPECT_EQ(effects(g), before + 1) << "on again: the close button's tap is heard";
}

// An examined item's slot shows a dimmed picture of it, which takes no taps, while its panel is
// open; the icon itself is out of the bar as ever.
TEST(Feedback, AnExaminedItemLeavesADimmedGhostInItsSlot) {
    LevelRig g(3);
    g.run("tap level.hit1\ntap level.thing1\nwait 300");
    g.select(1);
    ASSERT_EQ(g.lv().openPanelNumber(), 1);
    EXPECT_FALSE(g.at("level.storagedevice.stobj1").visible);
    Clip* ghost = g.h.driver.tryResolve("level.storagedevice.pos1.ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_LT(ghost->alpha, 0.5);
    EXPECT_FALSE(ghost->mouseEnabled);
    g.run("wait 500\ntap level.panel1.close1\nwait 1000");
    EXPECT_EQ(g.h.driver.tryResolve("level.storagedevice.pos1.ghost"), nullptr);
    EXPECT_TRUE(g.at("level.storagedevice.stobj1").visible);
}

// The banner keeps no text of the code's; the plate under it shows the level's time and score,
// as the shell counted and scored them, and leaves with it.
TEST(Feedback, ThePlateUnderTheBannerShowsTheLevelsTimeAndScore) {
    LevelRig g(3);
    std::string play = walkthroughInLevel(3);
    const std::string bannerIn = "expect y level.levelCompleted 331";
    ASSERT_NE(play.find(bannerIn), std::string::npos);
    ASSERT_TRUE(g.run(play.substr(0, play.find(bannerIn) + bannerIn.size())));
    EXPECT_EQ(lastEffect(g), "complete");
    EXPECT_EQ(g.at("level.levelCompleted.label").text, "Level complete");
    auto& shell = *shellOf(g.h.stage);
    const int seconds = shell.levelSeconds(3);
    ASSERT_GT(seconds, 0);
    char time[32];
    std::snprintf(time, sizeof time, "Time %02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(g.at("level.scorePlate.time").text, time);
    EXPECT_EQ(g.at("level.scorePlate.score").text, "Score " + std::to_string(shell.levelScore(3)));
    ClipPtr plate = g.at("level.scorePlate").self();
    EXPECT_DOUBLE_EQ(plate->y, 331 + 150);
    g.run("wait 1700"); // the banner and the plate are on their way out
    EXPECT_LT(plate->y, 331 + 150);
}

} // namespace
} // namespace bh::test
