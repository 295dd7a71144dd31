// Level 2's own steps on the runtime: the three overviews and their histories, the clock kept
// across returns, selection with its two glows, panel items, pages of five and the one-gap
// compaction, item 16 leaving before item 17 is stored, and the full bar.
#include "levels/level2/level2_rig.h"

#include "runtime/clip_fields.h"

namespace bh::test::level2 {
namespace {

using bh::level2::kNormalGlow;
using bh::level2::kSelectedGlow;

// Only the colour is compared, so a glow that differs in some other setting still matches. A clip
// without a glow gives false before the optional is read.
bool glows(Clip& c, const Glow& g) {
    return c.glow && c.glow->color == g.color;
}

TEST(Level2Variant, TheOverviewsFollowTheirHistoriesAndTheButtonRule) {
    Level2 g;
    EXPECT_TRUE(g.run("tap level.next_btn\nexpect label level bg2\n"
                      "expect visible level.prev_btn true\nexpect visible level.next_btn true\n"
                      "tap level.next_btn\nexpect label level bg3\n"
                      "expect visible level.next_btn false\nexpect visible level.back_btn false\n"
                      "tap level.hit3\nexpect label level zoom8\n"
                      "expect visible level.prev_btn false\nexpect visible level.back_btn true\n"
                      "tap level.back_btn\nexpect label level bg3\n"
                      "tap level.prev_btn\nexpect label level bg2\n"
                      "tap level.prev_btn\nexpect label level bg1"));
    // Every arrival pushed afresh and every press popped: the tops fit the view shown.
    EXPECT_EQ(g.l2().nextbg(), (std::vector<std::string>{"bg3", "bg2"}));
    // Worked through: the first arrival at bg2 pushes bg1 and the first at bg3 pushes bg2. Coming
    // back from zoom8 is another arrival at bg3, so bg2 goes on a second time. The press at bg3
    // takes that one off, bg2 pushes bg1 again, and the press at bg2 takes it off, which leaves
    // bg1, bg2.
    EXPECT_EQ(g.l2().prevbg(), (std::vector<std::string>{"bg1", "bg2"}));
    // The one detour, into zoom8, was undone by the back button, so nothing is left to go back to.
    EXPECT_EQ(g.lv().backarray(), (std::vector<std::string>{}));
}

TEST(Level2Variant, ReturningToTheFirstHallKeepsTheClockAndTheBar) {
    Level2 g;
    ASSERT_TRUE(g.run("wait 3000\ntap level.hit5\ntap level.thing7\ntap level.back_btn\n"
                      "tap level.next_btn\ntap level.prev_btn\nwait 2000"));
    // The waits before and after the round trip add up to 5000 ms, hence 5; a clock restarted on
    // the return to bg1 would have counted only the last 2000.
    EXPECT_TRUE(g.run("expect field root.timeCount2 5"));
    EXPECT_TRUE(g.lv().holds(7));
}

TEST(Level2Variant, ChoosingDimsTheIconAndAnUnmatchedUseGivesItBackItsNormalGlow) {
    Level2 g;
    g.run("tap level.hit5\ntap level.thing7\ntap level.thing20");
    // This reference is used to the end of the test, across view changes, so the later checks of
    // alpha and glow are all made on this same clip.
    Clip& icon = g.at("level.storagedevice.stobj7");
    EXPECT_TRUE(glows(icon, kNormalGlow));
    g.select(7);
    EXPECT_EQ(g.lv().selected(), 7);
    EXPECT_DOUBLE_EQ(icon.alpha, 0.4);
    EXPECT_TRUE(glows(icon, kSelectedGlow));
    // Choosing another gives the first back its look.
    g.select(20);
    EXPECT_DOUBLE_EQ(icon.alpha, 1);
    EXPECT_TRUE(glows(icon, kNormalGlow));
    g.select(7);
    g.select(7); // chosen again, it stays chosen
    EXPECT_EQ(g.lv().selected(), 7);
    // The wrong view for any rule: it only ends the selection.
    ASSERT_TRUE(g.run("tap level.back_btn\ntap level.hit3"));
    g.select(7);
    g.run("tap level.hitstobj4");
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_TRUE(g.lv().holds(7));
    EXPECT_DOUBLE_EQ(icon.alpha, 1);
    EXPECT_TRUE(glows(icon, kNormalGlow));
    EXPECT_FALSE(g.flag("use5"));
}

struct PanelCase {
    const char* name;
    // The item's id names its icon, stobj plus id; the panel's number names the panel clip, its
    // close button and its panelvar flag.
    int item, panel;
};

class Level2Panels : public ::testing::TestWithParam<PanelCase> {};

// The selection is checked both while the panel is open and after it closes, because either step
// could leave the item chosen. The icon is hidden only in between.
TEST_P(Level2Panels, APanelItemOpensItsPanelAndIsNeverLeftChosen) {
    Level2 g;
    const PanelCase& c = GetParam();
    g.give(c.item);
    g.select(c.item);
    std::string panel = "level.panel" + std::to_string(c.panel) + "_mc";
    EXPECT_TRUE(g.at(panel).visible);
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_TRUE(g.flag("panelvar" + std::to_string(c.panel)));
    EXPECT_FALSE(g.at("level.storagedevice.stobj" + std::to_string(c.item)).visible);
    ASSERT_TRUE(
        g.run("wait 600\ntap " + panel + ".close" + std::to_string(c.panel) + "\nwait 1000"));
    Clip& icon = g.at("level.storagedevice.stobj" + std::to_string(c.item));
    EXPECT_TRUE(icon.visible);
    EXPECT_TRUE(glows(icon, kNormalGlow));
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_FALSE(g.at("level.panel_stop_mc").visible);
}

INSTANTIATE_TEST_SUITE_P(Items, Level2Panels,
                         ::testing::Values(PanelCase{"urn", 2, 1}, PanelCase{"scroll", 16, 2},
                                           PanelCase{"casket", 29, 3}, PanelCase{"pouch", 31, 4},
                                           PanelCase{"bone_case", 32, 5}),
                         ByName{});

TEST(Level2Variant, ASecondPanelItemWhileAPanelIsOpenOnlyChoosesIt) {
    Level2 g;
    g.give(2);
    g.give(16);
    g.select(2);
    g.run("wait 600");
    // Panel 1 is still open here, so item 16 must neither open panel 2 nor replace the open
    // panel's number. Closing panel 1 then has to bring back the urn's icon and leave item 16's
    // showing.
    g.select(16);
    EXPECT_FALSE(g.at("level.panel2_mc").visible);
    EXPECT_EQ(g.lv().openPanelNumber(), 1);
    ASSERT_TRUE(g.run("tap level.panel1_mc.close1\nwait 1000"));
    EXPECT_FALSE(g.at("level.panel_stop_mc").visible);
    EXPECT_TRUE(g.at("level.storagedevice.stobj2").visible);
    EXPECT_TRUE(g.at("level.storagedevice.stobj16").visible);
}

TEST(Level2Variant, RemovingTheThirdOfFiveMovesTheLastTwoUpByOne) {
    Level2 g;
    for (int id : {7, 8, 9, 10, 11})
        g.give(id);
    Clip& slot3 = *g.lv().slot(3);
    g.lv().consume(9);
    EXPECT_EQ(intField(*g.lv().slot(3), "objectId"), 10);
    EXPECT_EQ(intField(*g.lv().slot(4), "objectId"), 11);
    // A free field of 0 marks an empty slot. With 9 gone from 7, 8, 9, 10, 11, the items fill
    // slots 1 to 4 and the gap ends up last.
    EXPECT_EQ(intField(*g.lv().slot(5), "free"), 0);
    EXPECT_DOUBLE_EQ(g.at("level.storagedevice.stobj10").y, slot3.y);
    // The icon's refid must follow the move too: item 11 now names slot 4, not 5.
    EXPECT_EQ(intField(g.at("level.storagedevice.stobj11"), "refid"), 4);
}

TEST(Level2Variant, PagesTurnInFivesAndNeverDimTheirArrows) {
    Level2 g;
    EXPECT_DOUBLE_EQ(g.at("level.next_inv").alpha, 1);
    EXPECT_FALSE(g.at("level.phit").visible);
    // The height of slot 1 on page 0 is the yardstick for the first place in the bar; whichever
    // slot heads the page shown must sit there.
    double first = g.lv().slot(1)->y;
    // On the first page the previous arrow changes nothing.
    g.run("tap level.prev_inv");
    EXPECT_EQ(g.lv().page(), 0);
    EXPECT_DOUBLE_EQ(g.lv().slot(1)->y, first);
    // Five taps reach page 5 and the sixth must change nothing. Page p begins at slot 5p + 1, so
    // page 5 begins at 26 and page 4 at 21.
    for (int k = 0; k < 6; ++k)
        g.run("tap level.next_inv");
    // Page 5 is the last: slot 26 in the first place, slot 25 parked.
    EXPECT_EQ(g.lv().page(), 5);
    EXPECT_DOUBLE_EQ(g.lv().slot(26)->y, first);
    EXPECT_DOUBLE_EQ(g.lv().slot(25)->y, g.lv().config().parking.y);
    g.run("tap level.prev_inv");
    EXPECT_EQ(g.lv().page(), 4);
    EXPECT_DOUBLE_EQ(g.lv().slot(21)->y, first);
}

TEST(Level2Variant, TakingItem17WhileHoldingItem16DiscardsItFirst) {
    Level2 g;
    for (int id : {1, 16, 5})
        g.give(id);
    g.set({"open5"});
    g.show("cinzoom8");
    ASSERT_TRUE(g.run("tap level.holeshape.thing17"));
    EXPECT_FALSE(g.lv().holds(16));
    EXPECT_TRUE(g.flag("pan1"));
    // The items began in slots 1, 2 and 3. Discarding 16 frees slot 2, item 5 moves up into it,
    // and 17 takes slot 3.
    EXPECT_EQ(g.lv().slotOf(17), 3);
    EXPECT_EQ(g.lv().slotOf(5), 2);
}

TEST(Level2Variant, AFullBarRefusesAPickUpAndLosesNothing) {
    Level2 g;
    // Thirty items fill all six pages of five slots.
    for (int id = 1; id <= 30; ++id)
        g.give(id);
    g.run("tap level.next_btn\ntap level.next_btn\ntap level.hit8");
    ASSERT_TRUE(g.run("expect label level zoom19"));
    g.run("tap level.thing40");
    EXPECT_TRUE(g.at("level.thing40").visible);
    EXPECT_FALSE(g.flag("th40"));
    EXPECT_FALSE(g.lv().holds(40));
    // One used up, the pick-up goes through.
    g.lv().consume(1);
    g.run("tap level.thing40");
    // Using up item 1 moves the other 29 up by one, so the free slot is the last, 30, and not the
    // first.
    EXPECT_EQ(g.lv().slotOf(40), 30);
}

} // namespace
} // namespace bh::test::level2
