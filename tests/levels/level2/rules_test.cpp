// Level 2's rules, puzzles and scene clips at their edges: the holes and eyes two items fit, the
// casket used in the wrong order, puzzles set right before their clue, the windows in and out
// of turn, the opened wall and its doors from the first hall, copies of clips in the overviews,
// panel 1's urn, and the gem rows completed by any gem.
#include "levels/level2/level2_rig.h"

namespace bh::test::level2 {
namespace {

TEST(Level2Rules, AnItemPlacedInTheSharedHoleLeavesTheOtherOnlyTheSecond) {
    for (int first : {7, 12}) {
        int other = first == 7 ? 12 : 7;
        Level2 g;
        g.give(first);
        g.give(other);
        g.show("zoom5");
        ASSERT_TRUE(g.use(first, "hitstobj5"));
        EXPECT_FALSE(g.at("level.hitstobj5").visible);
        EXPECT_TRUE(g.flag("use3"));
        EXPECT_FALSE(g.lv().holds(first));
        ASSERT_TRUE(g.use(other, "hitstobj8"));
        EXPECT_TRUE(g.flag("use8"));
        EXPECT_FALSE(g.lv().holds(other));
    }
}

TEST(Level2Rules, TheLastPegOpensTheSlabWithOneAdvertisement) {
    Level2 g;
    for (int id : {7, 8, 9, 10, 11, 12})
        g.give(id);
    g.show("zoom5");
    const std::pair<int, const char*> uses[] = {
        {9, "hitstobj4"}, {7, "hitstobj5"}, {8, "hitstobj6"}, {10, "hitstobj7"}, {12, "hitstobj8"}};
    for (auto& [id, spot] : uses)
        g.use(id, spot);
    EXPECT_EQ(g.adverts(), 0);
    EXPECT_TRUE(g.run("expect frame level.sphole 1"));
    g.use(11, "hitstobj9");
    EXPECT_EQ(g.adverts(), 1);
    EXPECT_TRUE(g.run("expect frame level.sphole 2\nexpect visible level.hitstobj8 false"));
    // Taken from the copy in the first hall, it is gone from the close-up too.
    g.show("bg1");
    ASSERT_TRUE(g.run("expect frame level.bgsphole 2"));
    g.show("zoom5");
    ASSERT_TRUE(g.run("tap level.sphole.thing13"));
    g.show("bg1");
    EXPECT_FALSE(g.at("level.bgsphole.thing13").visible);
}

TEST(Level2Rules, TheNicheStoneTakenInTheSecondHallIsGoneFromTheCloseUp) {
    Level2 g;
    g.set({"use9", "use10", "use11"});
    g.show("bg2");
    ASSERT_TRUE(g.run("expect frame level.bgkad.iea 2\ntap level.bgkad.iea.thing14"));
    EXPECT_TRUE(g.lv().holds(14));
    g.show("zoom3");
    EXPECT_FALSE(g.at("level.kad.iea.thing14").visible);
}

TEST(Level2Rules, TheEyeInTheFirePitIsOnlyAPicture) {
    Level2 g;
    g.set({"use12", "open4", "open5"});
    g.show("zoom8");
    ASSERT_TRUE(
        g.run("expect frame level.firsolu.holeshape 2\ntap level.firsolu.holeshape.thing17"));
    EXPECT_FALSE(g.flag("th17"));
    // The tap goes through the picture to the pit's way down to the lock plate.
    EXPECT_TRUE(g.run("expect label level cinzoom8"));
}

TEST(Level2Rules, TheKeyBeforeTheOilLeavesTheOilWithNoUse) {
    Level2 g;
    g.give(29);
    g.give(27);
    g.give(28);
    g.select(29);
    g.run("wait 600");
    ASSERT_TRUE(g.use(27, "panel3_mc.hitstobj23"));
    EXPECT_TRUE(g.run("expect frame level.panel3_mc.ma 3\n"
                      "expect visible level.panel3_mc.hitstobj22 false"));
    EXPECT_TRUE(g.lv().holds(28));
    ASSERT_TRUE(g.run("tap level.panel3_mc.ma.thing30\ntap level.panel3_mc.close3\nwait 1000"));
    EXPECT_FALSE(g.lv().holds(29));
    EXPECT_TRUE(g.run("expect frame level.storagedevice.stobj29 3"));
}

TEST(Level2Rules, TheUrnStaysUntilItsSandBagIsTaken) {
    Level2 g;
    g.give(2);
    g.give(1);
    g.select(2);
    ASSERT_TRUE(g.run("wait 600\ntap level.panel1_mc.water.thit"));
    ASSERT_TRUE(g.use(1, "panel1_mc.water.hitstobj1"));
    ASSERT_TRUE(g.run("wait 50\ntap level.panel1_mc.close1\nwait 1000"));
    // Closed before the sand bag is out: the urn is back, drained.
    EXPECT_TRUE(g.lv().holds(2));
    EXPECT_TRUE(g.run("expect frame level.storagedevice.stobj2 5"));
    g.select(2);
    ASSERT_TRUE(g.run("wait 600\nexpect frame level.panel1_mc.water 5\n"
                      "tap level.panel1_mc.water.thing3\ntap level.panel1_mc.close1\nwait 1000"));
    EXPECT_FALSE(g.lv().holds(2));
    EXPECT_TRUE(g.lv().holds(3));
    EXPECT_EQ(g.lv().slotOf(3), 1);
}

TEST(Level2Rules, PuzzlesSetRightBeforeTheirClueDoNothingUntilTheNextClick) {
    Level2 g;
    g.show("binzoom2");
    ASSERT_TRUE(g.run("tap level.boox1.shape1\ntap level.boox1.shape2\ntap level.boox1.shape2"));
    EXPECT_FALSE(g.flag("open1"));
    EXPECT_TRUE(g.run("expect label level binzoom2"));
    g.set({"pvar4"});
    // Round the last shape once: the click that brings it back solves the box.
    ASSERT_TRUE(g.run("tap level.boox1.shape3\ntap level.boox1.shape3"));
    EXPECT_FALSE(g.flag("open1"));
    ASSERT_TRUE(g.run("tap level.boox1.shape3"));
    EXPECT_TRUE(g.flag("open1"));
    EXPECT_TRUE(g.run("expect label level zoom2\nexpect frame level.boox1 2"));
    EXPECT_EQ(g.adverts(), 1);
}

TEST(Level2Rules, TheTilesWaitForBothGemRows) {
    Level2 g;
    g.set({"pvar6"});
    g.show("fdm");
    for (int k = 1; k <= 8; ++k)
        g.run("tap level.area.da.ar.aa" + std::to_string(k) + "\ntap level.area.da.ar.aa" +
              std::to_string(k));
    EXPECT_FALSE(g.flag("open26"));
    g.set({"pvar7"});
    g.run("tap level.area.da.ar.aa1\ntap level.area.da.ar.aa1\ntap level.area.da.ar.aa1");
    EXPECT_TRUE(g.flag("open26"));
    EXPECT_TRUE(g.run("expect label level esca\nwait 10\nexpect visible level.back_btn false"));
}

TEST(Level2Rules, AWindowOutOfTurnOnlyLooksPressed) {
    Level2 g;
    g.show("zoom22");
    ASSERT_TRUE(g.run("tap level.zoohit7\ntap level.bb.topb.but2"));
    EXPECT_TRUE(g.run("expect frame level.bb.topb.but2 2\nexpect frame level.bb.topb.ww2 1"));
    EXPECT_FALSE(g.flag("open21"));
    // Window 1 once the map is read, then window 2 in its turn.
    g.set({"pvar5"});
    ASSERT_TRUE(g.run("tap level.back_btn\ntap level.zoohit8\ntap level.window.topb.but1\n"
                      "tap level.back_btn\ntap level.zoohit7\ntap level.bb.topb.but2"));
    EXPECT_TRUE(g.flag("open16"));
    EXPECT_TRUE(g.flag("open21"));
    EXPECT_TRUE(g.run("expect frame level.bb.topb.ww2 2"));
}

TEST(Level2Rules, FiveOpenWindowsSendTheWallOnToTheSymbolsAndDiscardTheMap) {
    Level2 g;
    g.give(32);
    g.set({"open16", "open21", "open22", "open23", "open24"});
    g.show("zoom22");
    EXPECT_TRUE(g.run("expect label level zoomwindowopen"));
    EXPECT_FALSE(g.lv().holds(32));
    EXPECT_TRUE(g.flag("pan2"));
    // Back leads to the first hall; the wall cannot be stayed in any more.
    ASSERT_TRUE(g.run("tap level.back_btn\nexpect label level bg1\ntap level.hit6"));
    EXPECT_TRUE(g.run("expect label level zoomwindowopen"));
}

TEST(Level2Rules, TheThreeSymbolsOpenTheDoorsStraightFromTheFirstHall) {
    const char* doors[] = {"zoohit9", "zoohit10", "zoohit11"};
    const char* views[] = {"fdt", "fdm", "fdb"};
    for (int k = 0; k < 3; ++k) {
        Level2 g;
        g.set({"use23", "use24", "use25"});
        g.show("bg1");
        ASSERT_TRUE(g.run("expect frame level.bgw.bgsymw 3"));
        ASSERT_TRUE(g.run(std::string("tap level.bgw.bgsymw.") + doors[k]));
        EXPECT_TRUE(g.run(std::string("expect label level ") + views[k]));
        ASSERT_TRUE(g.run("tap level.back_btn\nexpect label level zoomwindowopen"));
    }
}

class Level2GemRow : public ::testing::TestWithParam<int> {};

TEST_P(Level2GemRow, ARowIsCompleteWhicheverGemGoesInLast) {
    Level2 g;
    int last = GetParam();
    for (int id = 33; id <= 36; ++id)
        g.give(id);
    g.show("fdt");
    for (int id = 33; id <= 36; ++id)
        if (id != last) g.use(id, "hitstobj" + std::to_string(id - 5));
    EXPECT_EQ(g.adverts(), 0);
    EXPECT_FALSE(g.flag("pvar6"));
    g.use(last, "hitstobj" + std::to_string(last - 5));
    EXPECT_EQ(g.adverts(), 1);
    EXPECT_TRUE(g.flag("pvar6"));
    EXPECT_TRUE(g.run("expect frame level.dimand.da.di 2"));
}

INSTANTIATE_TEST_SUITE_P(LastGem, Level2GemRow, ::testing::Values(33, 34, 35, 36));

TEST(Level2Rules, TheCabinetOpensEvenIfThePlayerLeavesWhileItTurns) {
    Level2 g;
    g.give(30);
    g.show("zoom9");
    ASSERT_TRUE(g.use(30, "hitstobj24"));
    ASSERT_TRUE(g.run("wait 100"));
    g.show("bg2");
    ASSERT_TRUE(g.run("wait 1000"));
    EXPECT_TRUE(g.flag("open15"));
    g.show("zoom9");
    EXPECT_TRUE(g.run("expect frame level.maaa 4\nexpect visible level.hitstobj24 false"));
}

} // namespace
} // namespace bh::test::level2
