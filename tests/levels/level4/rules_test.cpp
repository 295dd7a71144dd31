// Level 4's use rules and its own special rules, played through the real game: the lamp that
// comes back after each back step, the chisel's two gold pieces, the door's three parts, the
// hollow that is left only with the egg, the tablet removed behind the rock and the open door.
#include "levels/level4/level4_rig.h"

namespace bh::test::level4 {
namespace {

TEST(Level4Rules, TheLampComesBackAfterEachBackStepUntilTheKeyIsTaken) {
    Level4 g;
    g.give(1);
    g.give(4);
    for (int round = 0; round < 2; ++round) {
        g.show("zoom2");
        g.select(1);
        ASSERT_TRUE(g.run("tap level.place1.hitstobj1\nexpect frame level.place1 2"));
        EXPECT_FALSE(g.shown("level.storagedevice.stobj1"));
        EXPECT_EQ(g.lv().slotOf(1), 1);
        EXPECT_EQ(g.lv().slotOf(4), 2); // nothing moves while the lamp is hidden
        g.run("tap level.back_btn");
        EXPECT_TRUE(g.shown("level.storagedevice.stobj1"));
    }
    EXPECT_EQ(g.adverts(), 2);
    g.set({"open3"});
    g.show("zoom3");
    g.run("wait 20\ntap level.handle.thing2");
    EXPECT_FALSE(g.lv().holds(1));
    EXPECT_EQ(g.lv().slotOf(4), 1);
    EXPECT_EQ(g.lv().slotOf(2), 2);
    g.run("tap level.back_btn");
    EXPECT_FALSE(g.shown("level.storagedevice.stobj1"));
    g.expectNoMisses();
}

TEST(Level4Rules, TheChiselGoesOnlyWithItsSecondGoldPiece) {
    Level4 g;
    g.give(7);
    g.show("zoom9");
    for (int k = 0; k < 2; ++k) {
        g.select(7);
        g.run("tap level.gold.hitstobj3");
    }
    EXPECT_TRUE(g.lv().holds(7)); // twice on the same plate
    EXPECT_EQ(g.at("level.gold").currentFrame(), 2);
    g.give(8);
    g.select(8);
    g.run("wait 600");
    g.select(7);
    g.run("tap level.panel5.gold.hitstobj4");
    EXPECT_FALSE(g.lv().holds(7));
    EXPECT_EQ(g.at("level.panel5.gold").currentFrame(), 2);
    g.expectNoMisses();
}

TEST(Level4Rules, TheDoorTakesItsPartsInAnyOrderAndOpensOnTheThirdWithOneAdvert) {
    Level4 g;
    for (int id : {13, 11, 12})
        g.give(id);
    g.show("zoom15");
    int before = g.adverts();
    for (int id : {13, 11}) {
        g.select(id);
        g.run("tap level.door.hitstobj6");
        EXPECT_EQ(g.at("level.door.g" + std::to_string(id - 10)).alpha, 1);
    }
    EXPECT_EQ(g.at("level.door.g3").alpha, 1);
    EXPECT_LT(g.at("level.door.g2").alpha, 1);
    EXPECT_EQ(g.at("level.door").currentFrame(), 1);
    g.run("tap level.back_btn\ntap level.door.sd");
    EXPECT_EQ(g.at("level.door.g1").alpha, 1); // shown again on a later arrival
    EXPECT_EQ(g.adverts(), before);
    g.select(12);
    g.run("tap level.door.hitstobj6");
    EXPECT_EQ(g.at("level.door").currentFrame(), 2);
    EXPECT_EQ(g.adverts(), before + 1);
    g.expectNoMisses();
}

// A player still holding the chisel uses it on the plate again after taking the egg: the plate
// stays open, and the hollow, if reached at all, keeps its back button.
TEST(Level4Rules, TheHollowCannotTrapAPlayerWhoHasTakenTheEgg) {
    Level4 g;
    g.give(7);
    g.show("zoom9");
    g.select(7);
    ASSERT_TRUE(g.run("tap level.gold.hitstobj3\ntap level.gold.ah\nwait 800\n"
                      "expect label level zoom10\nexpect visible level.back_btn false\n"
                      "tap level.xz.thing8\nexpect visible level.back_btn true\n"
                      "tap level.back_btn\nexpect label level bg1"));
    g.show("zoom9");
    EXPECT_EQ(g.at("level.gold").currentFrame(), 5);
    g.select(7);
    g.run("tap level.gold.hitstobj3");
    EXPECT_EQ(g.at("level.gold").currentFrame(), 5);
    g.show("zoom10");
    EXPECT_TRUE(g.shown("level.back_btn"));
    g.show("bg1");
    EXPECT_EQ(g.at("level.gold").currentFrame(), 5);
    EXPECT_EQ(g.level().currentLabel(), "bg1"); // restoring the hall leads nowhere by itself
    g.expectNoMisses();
}

TEST(Level4Rules, ReachingTheHollowBehindTheRockRemovesTheTabletOnce) {
    Level4 g;
    g.give(5);
    g.give(2);
    g.show("zoom8");
    EXPECT_FALSE(g.lv().holds(5));
    EXPECT_EQ(g.lv().slotOf(2), 1);
    g.show("bg1");
    g.show("zoom8");
    EXPECT_EQ(g.lv().slotOf(2), 1);
    g.expectNoMisses();
}

TEST(Level4Rules, TheRockGivesOnlyIfTheTabletWasExaminedBeforeTheViewWasShown) {
    Level4 g;
    g.show("zoom7");
    g.run("wait 20");
    g.set({"open6"});
    g.run("tap level.rock.ag");
    EXPECT_EQ(g.at("level.rock").currentFrame(), 1);
    g.show("bg1");
    g.show("zoom7");
    g.run("tap level.rock.ag");
    EXPECT_EQ(g.at("level.rock").currentFrame(), 2);
    g.expectNoMisses();
}

TEST(Level4Rules, OnceTheDoorIsOpenOnlyItsButtonIsLeftInTheHall) {
    Level4 g;
    g.set({"open21", "open7", "open8", "pan2"});
    g.show("bg1");
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(g.shown("level.hit" + std::to_string(k))) << k;
    EXPECT_FALSE(g.shown("level.rock.ag2"));
    g.run("wait 400");
    EXPECT_EQ(g.at("level.door").currentFrame(), 4);
    ASSERT_TRUE(g.run("tap level.door.da\nexpect label level zoom14"));
    g.expectNoMisses();
}

TEST(Level4Rules, TheSackClosedWithSomePartsTakenKeepsOnlyTheOthersOnItsIcon) {
    Level4 g;
    g.give(10);
    g.select(10);
    g.run("wait 600\ntap level.panel6.content.thing12\ntap level.panel6.close6\nwait 1100");
    EXPECT_TRUE(g.lv().holds(10));
    EXPECT_TRUE(g.shown("level.storagedevice.stobj10"));
    EXPECT_FALSE(g.shown("level.storagedevice.stobj10.thing12"));
    EXPECT_TRUE(g.shown("level.storagedevice.stobj10.thing11"));
    EXPECT_TRUE(g.shown("level.storagedevice.stobj10.thing13"));
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level4
