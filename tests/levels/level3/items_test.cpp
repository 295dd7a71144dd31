// Level 3's examination panels: containers that come back until their yield is taken and leave
// once after, the clue items whose panels set their puzzles' flags, one panel at a time, and
// the viewer that always opens on its cover.
#include "levels/level3/level3_rig.h"

namespace bh::test::level3 {
namespace {

struct Container {
    const char* name;
    int item, panel;
    int tool;                         // used on the content first, 0 for none
    const char* useOn;                // the content's use hotspot
    std::vector<const char*> presses; // the content's buttons, in turn
    const char* content;              // its path in the panel
    int yield;                        // the item it holds
    int lastFrame;                    // the content's frame once the yield is offered
};

class Level3Container : public ::testing::TestWithParam<Container> {};

TEST_P(Level3Container, ClosedBeforeItsYieldIsTakenItComesBackAndAfterItLeavesOnce) {
    const Container c = GetParam();
    Level3 g;
    const std::string panel = "level.panel" + std::to_string(c.panel);
    const std::string content = panel + "." + c.content;
    const std::string yield = content + ".thing" + std::to_string(c.yield);
    const std::string close = "tap " + panel + ".close" + std::to_string(c.panel) + "\nwait 1100";
    g.give(c.item);
    if (c.tool) g.give(c.tool);
    g.give(17); // an item held after it, which closes the gap when it leaves

    g.select(c.item);
    g.run("wait 600");
    EXPECT_EQ(g.lv().openPanelNumber(), c.panel);
    if (c.tool) {
        g.select(c.tool);
        g.run(std::string("tap ") + c.useOn);
    }
    for (const char* p : c.presses)
        g.run(std::string("tap ") + p);
    g.run("wait 1000");
    ASSERT_EQ(g.at(content).currentFrame(), c.lastFrame);
    EXPECT_TRUE(g.at(yield).visible);

    g.run(close); // not taken yet: the container comes back to the bar
    EXPECT_TRUE(g.lv().holds(c.item));
    EXPECT_TRUE(g.at("level.storagedevice.stobj" + std::to_string(c.item)).visible);

    g.select(c.item); // the content is where it was left, its yield still offered
    g.run("wait 600");
    EXPECT_EQ(g.at(content).currentFrame(), c.lastFrame);
    ASSERT_TRUE(g.at(yield).visible);
    g.run("tap " + yield);
    EXPECT_TRUE(g.lv().holds(c.yield));
    g.run(close);
    EXPECT_FALSE(g.lv().holds(c.item));
    EXPECT_FALSE(g.at("level.storagedevice.stobj" + std::to_string(c.item)).visible);
    EXPECT_TRUE(g.lv().flag("fr" + std::to_string(c.panel)));
    EXPECT_EQ(g.lv().slotOf(17), 1);
    EXPECT_EQ(g.lv().slotOf(c.yield), 2);
    EXPECT_EQ(g.lv().firstFreeSlot(), 3);
    g.expectNoMisses();
}

INSTANTIATE_TEST_SUITE_P(
    Panels, Level3Container,
    ::testing::Values(
        Container{"ClothBundle",
                  7,
                  2,
                  12,
                  "level.panel2.cloth.hitstobj1",
                  {"level.panel2.cloth.za2"},
                  "cloth",
                  14,
                  5},
        Container{"CappedTube", 9, 3, 14, "level.panel3.stick.hitstobj2", {}, "stick", 15, 3},
        Container{"Capsule",
                  15,
                  4,
                  13,
                  "level.panel4.stick.hitstobj3",
                  {"level.panel4.stick.vs", "level.panel4.stick.vs1"},
                  "stick",
                  16,
                  5},
        Container{"StarCasket", 20, 6, 0, "", {"level.panel6.content.ag4"}, "content", 21, 2}),
    ByName());

struct Clue {
    const char* name;
    int item, panel;
    const char* flag;
};

class Level3CluePanel : public ::testing::TestWithParam<Clue> {};

TEST_P(Level3CluePanel, OpeningSetsItsPuzzlesFlagForGoodEvenIfClosedAtOnce) {
    const Clue c = GetParam();
    Level3 g;
    g.give(c.item);
    g.give(7);
    EXPECT_FALSE(g.lv().flag(c.flag));
    g.select(c.item);
    EXPECT_TRUE(g.lv().flag(c.flag));
    // While it is open, the cloth bundle's panel does not open over it.
    g.select(7);
    EXPECT_EQ(g.lv().openPanelNumber(), c.panel);
    EXPECT_FALSE(g.at("level.panel2").visible);
    g.run("tap level.panel" + std::to_string(c.panel) + ".close" + std::to_string(c.panel) +
          "\nwait 1100");
    EXPECT_EQ(g.lv().openPanelNumber(), 0);
    EXPECT_TRUE(g.lv().flag(c.flag));
    EXPECT_TRUE(g.lv().holds(c.item));
    EXPECT_TRUE(g.at("level.storagedevice.stobj" + std::to_string(c.item)).visible);
    g.show("zoom1");
    g.show("bg1");
    EXPECT_TRUE(g.lv().flag(c.flag));
}

INSTANTIATE_TEST_SUITE_P(Panels, Level3CluePanel,
                         ::testing::Values(Clue{"Letter", 1, 1, "open25"},
                                           Clue{"Medallion", 19, 5, "open11"},
                                           Clue{"Viewer", 23, 7, "open16"}),
                         ByName());

// Closing the viewer while a page is still turning must not let that turn finish later.
TEST(Level3Panels, TheViewerOpensOnItsCoverAgainHoweverItWasClosed) {
    Level3 g;
    g.give(23);
    for (const char* pages :
         {"tap level.panel7.zs.ag10", // closed mid-turn
          "tap level.panel7.zs.ag10\nwait 400\ntap level.panel7.zs.ag11\nwait 400"}) {
        g.select(23);
        g.run("wait 600");
        ASSERT_EQ(g.at("level.panel7.zs").currentFrame(), 1);
        g.run(pages);
        EXPECT_GT(g.at("level.panel7.zs").currentFrame(), 1);
        g.run("tap level.panel7.close7");
        EXPECT_EQ(g.at("level.panel7.zs").currentFrame(), 1);
        g.run("wait 1500");
        EXPECT_EQ(g.at("level.panel7.zs").currentFrame(), 1);
    }
}

} // namespace
} // namespace bh::test::level3
