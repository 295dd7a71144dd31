// Level 3's views restored from the flags: the hotspots that close once their way has done
// its work, the crank mechanism where it was left with its buttons working again, the coin box
// seen from the floor seal, the dial box finishing its opening on a later visit.
#include "levels/level3/level3_rig.h"

namespace bh::test::level3 {
namespace {

TEST(Level3Views, TheOpenDoorTakesOverFromTheDoorsHotspot) {
    Level3 g;
    g.run("tap level.hit13\nexpect label level zoom18\ntap level.back_btn");
    g.set({"open21"});
    g.show("zoom2");
    g.show("bg1");
    EXPECT_FALSE(g.at("level.hit13").visible);
    EXPECT_EQ(g.at("level.door").currentFrame(), 2);
    g.run("tap 560 355"); // where hit13 was: the doorway now
    EXPECT_EQ(g.lv().currentLabel(), "zoom1");
    g.expectNoMisses();
}

TEST(Level3Views, TheAxlesHotspotClosesOnceTheGearHasOpenedTheWallPanel) {
    Level3 g;
    g.give(22);
    g.show("zoom1");
    EXPECT_EQ(g.at("level.axle").currentFrame(), 1); // empty, framed as a spot to look at
    g.run("tap level.hit15\nexpect label level zoom22");
    g.select(22);
    g.run("tap level.place3.hitstobj8\nexpect visible level.stop_mc true\nwait 800");
    EXPECT_EQ(g.lv().currentLabel(), "zoom1");
    EXPECT_TRUE(g.at("level.stop_mc").visible); // the wall panel is still moving
    g.run("wait 400");
    EXPECT_EQ(g.at("level.place2").currentFrame(), 5);
    EXPECT_FALSE(g.at("level.stop_mc").visible);
    EXPECT_FALSE(g.at("level.hit15").visible);
    EXPECT_EQ(g.at("level.axle").currentFrame(), 2); // the gear on it, no frame around it
    g.run("tap 815 290"); // the axle's place in the chamber leads nowhere now
    EXPECT_EQ(g.lv().currentLabel(), "zoom1");
    g.show("zoom26");
    g.run("tap level.back_btn");
    EXPECT_FALSE(g.at("level.hit15").visible);
    EXPECT_EQ(g.at("level.axle").currentFrame(), 2);
    EXPECT_EQ(g.at("level.place2").currentFrame(), 5);
    g.expectNoMisses();
}

// The copy of the gear's place in the chamber carries hitstobj8 too, but only the axle's takes
// the gear.
TEST(Level3Views, TheWallPanelsCopyOfTheGearsHotspotTakesNothing) {
    Level3 g;
    g.give(22);
    g.show("zoom1");
    g.select(22);
    g.run("tap level.place2.hitstobj8");
    EXPECT_FALSE(g.lv().flag("use8"));
    EXPECT_TRUE(g.lv().holds(22));
    EXPECT_EQ(g.at("level.place2").currentFrame(), 1);
}

struct CrankState {
    const char* name;
    std::vector<const char*> flags;
    int frame;
    const char* then; // what the player does next
    int frameAfter;
};

class Level3CrankRestored : public ::testing::TestWithParam<CrankState> {};

TEST_P(Level3CrankRestored, ComesBackWhereItWasLeftAndGoesOnFromThere) {
    const CrankState c = GetParam();
    Level3 g;
    for (const char* f : c.flags)
        g.lv().setFlag(f);
    g.show("zoom1");
    EXPECT_EQ(g.at("level.place1").currentFrame(), c.frame) << "the copy in the chamber";
    g.run("tap level.hit14\nexpect label level zoom21");
    EXPECT_EQ(g.at("level.place1").currentFrame(), c.frame);
    EXPECT_FALSE(g.at("level.stop_mc").visible);
    g.run(c.then);
    g.run("wait 1300");
    EXPECT_EQ(g.at("level.place1").currentFrame(), c.frameAfter);
    if (c.frameAfter == 7) {
        EXPECT_FALSE(g.at("level.stop_mc").visible);
        g.run("tap level.place1.thing22");
        EXPECT_TRUE(g.lv().holds(22));
        g.run("tap level.back_btn");
        EXPECT_FALSE(g.at("level.place1.thing22").visible);
    }
    g.expectNoMisses();
}

INSTANTIATE_TEST_SUITE_P(
    Views, Level3CrankRestored,
    ::testing::Values(CrankState{"CrankIn", {"use7", "pan10"}, 2, "tap level.place1.av", 3},
                      CrankState{
                          "CrankTurned", {"use7", "pan10", "pan11"}, 3, "tap level.place1.av1", 7},
                      CrankState{"DrawerOut", {"use7", "pan10", "pan11", "pan12"}, 7, "", 7}),
    ByName());

// The gear can be taken from the mechanism's copy in the chamber too, by a fingertip on the
// small picture of it there.
TEST(Level3Views, TheGearCanBeTakenFromTheChambersCopyOfTheMechanism) {
    Level3 g;
    g.set({"use7", "pan10", "pan11", "pan12"});
    g.show("zoom1");
    Rect gear = g.at("level.place1.thing22").stageBounds();
    EXPECT_GE(std::min(gear.w, gear.h), kFingertip);
    g.run("tap " + std::to_string(static_cast<int>(gear.x) + 6) + " " +
          std::to_string(static_cast<int>(gear.y) + 6));
    EXPECT_TRUE(g.lv().holds(22));
    EXPECT_EQ(g.lv().currentLabel(), "zoom1");
    g.run("tap level.hit14");
    EXPECT_FALSE(g.at("level.place1.thing22").visible);
}

TEST(Level3Views, SeenFromTheFloorSealTheFullCoinBoxIsOpenBeforeTheSwapPuzzle) {
    Level3 g;
    for (int k = 1; k <= 7; ++k)
        g.lv().setFlag("br" + std::to_string(k));
    g.run("tap level.hit12\nexpect label level zoom29");
    EXPECT_EQ(g.at("level.coinbox").currentFrame(), 1);
    EXPECT_EQ(g.at("level.coinbox.g7").currentFrame(), 8);
    EXPECT_EQ(g.at("level.coinbox.g8").currentFrame(), 1);
    g.set({"br8"});
    g.run("tap level.back_btn\ntap level.hit12");
    EXPECT_EQ(g.at("level.coinbox").currentFrame(), 3);
    EXPECT_EQ(g.at("level.coinbox.g8").currentFrame(), 4);
    EXPECT_TRUE(g.at("level.coinbox.thing12").visible); // the knife, a picture here
    EXPECT_FALSE(g.lv().flag("open30"));
    g.run("tap level.back_btn");
    EXPECT_EQ(g.at("level.coinbox").currentFrame(), 2) << "the hall's box waits for the puzzle";
    g.set({"open30", "th12"});
    g.run("tap level.hit12");
    EXPECT_FALSE(g.at("level.coinbox.thing12").visible);
    g.expectNoMisses();
}

// The dial box opens 600 ms after its solved dials show; a player who leaves before then finds
// it finishing on the next visit, and the step that was waiting does nothing.
TEST(Level3Views, ADialBoxLeftWhileOpeningFinishesOnTheNextVisit) {
    Level3 g;
    g.set({"open1"});
    g.run("tap level.boxx.zb1\nexpect label level zoom17\nwait 200");
    g.run("tap level.puzzle2.g1\ntap level.puzzle2.g1\ntap level.puzzle2.g2\nwait 300");
    ASSERT_EQ(g.lv().currentLabel(), "zoom16");
    EXPECT_EQ(g.at("level.boxx").currentFrame(), 2);
    g.run("wait 300\ntap level.back_btn\ntap level.hit1\nwait 1000");
    EXPECT_FALSE(g.lv().flag("open3"));
    g.run("tap level.back_btn\ntap level.hit11\nexpect label level zoom16");
    EXPECT_EQ(g.at("level.boxx").currentFrame(), 2);
    EXPECT_EQ(g.at("level.boxx.puzzle.g1").currentFrame(), 3);
    g.run("wait 600");
    EXPECT_EQ(g.at("level.boxx").currentFrame(), 3);
    EXPECT_TRUE(g.lv().flag("open3"));
    // The solved dials shown on the open box no longer turn.
    g.run("wait 200\ntap level.boxx.puzzle.g1");
    EXPECT_EQ(g.at("level.boxx.puzzle.g1").currentFrame(), 3);
    g.expectNoMisses();
}

TEST(Level3Views, EveryControlAPlayerCanReachIsAFingertipWide) {
    Level3 g;
    int checked = g.expectEveryControlFingertipWide(
        {{},
         {"use7", "pan10"},
         {"pan11", "use5", "open2"},
         {"pan12", "open21", "open10", "use6", "open12", "open15", "open17", "open20", "br1", "br2",
          "br3", "br4", "br5", "br6", "br7", "br8", "open30", "open3", "use8"}});
    EXPECT_GT(checked, 400); // the bar's icons and arrows, back buttons and every view's own
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level3
