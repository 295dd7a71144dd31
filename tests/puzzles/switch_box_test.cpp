// The switch box: groups of five, two and two switch-ons confirmed by the button, the count
// of a switch turned off and on again, and the reset on a wrong count.
#include "puzzle_rig.h"

namespace bh::test {
namespace {

class SwitchBoxTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_box");
        h.run("wait 0");
    }
    void flip(int k) { h.run("tap level.puz.g" + std::to_string(k)); }
    void button() { h.run("tap level.puz.btn"); }
    bool lit() { return h.at("level.puz.btn").glow.has_value(); }
    int switchesOn() {
        int n = 0;
        for (int k = 1; k <= 10; ++k)
            n += frameOf("level.puz.g" + std::to_string(k)) == 2;
        return n;
    }
};

TEST_F(SwitchBoxTest, FiveTwoAndTwoSwitchOnsOpenTheBox) {
    for (int k = 1; k <= 5; ++k)
        flip(k);
    button();
    EXPECT_TRUE(lit());
    const Glow& g = *h.at("level.puz.btn").glow;
    EXPECT_EQ(g.color, 0xFFFFFFu);
    EXPECT_EQ(g.blurX, 7);
    EXPECT_EQ(g.strength, 5);
    flip(6);
    EXPECT_FALSE(lit()) << "a switch-on puts the highlight out";
    flip(7);
    button();
    EXPECT_TRUE(lit());
    flip(8);
    flip(9);
    EXPECT_FALSE(flag("pan10"));
    button();
    EXPECT_TRUE(flag("pan10"));
    EXPECT_EQ(switchesOn(), 9) << "the switches stay on from group to group";
    EXPECT_EQ(shell->adverts, 0);
    h.run("wait 299");
    EXPECT_FALSE(flag("pan1"));
    h.run("wait 1");
    EXPECT_TRUE(flag("pan1"));
    EXPECT_EQ(level->currentLabel(), "zoom12");
}

TEST_F(SwitchBoxTest, OffAndOnAgainCountsAsASecondSwitchOn) {
    for (int k = 1; k <= 4; ++k)
        flip(k);
    flip(4); // off: the count stays at 4
    flip(4); // on again: 5
    button();
    EXPECT_TRUE(lit());
    EXPECT_EQ(switchesOn(), 4);
}

TEST_F(SwitchBoxTest, FourSwitchOnsAtTheStartTurnEverySwitchOff) {
    for (int k = 1; k <= 4; ++k)
        flip(k);
    button();
    EXPECT_EQ(switchesOn(), 0);
    EXPECT_FALSE(lit());
    // and the box starts over from the first group
    for (int k = 1; k <= 5; ++k)
        flip(k);
    button();
    flip(6);
    flip(7);
    flip(8); // three where two are wanted
    button();
    EXPECT_EQ(switchesOn(), 0);
    EXPECT_FALSE(lit());
    EXPECT_FALSE(flag("pan10"));
}

// The view's arrival shows an opened box at once, before the switches would have been wired:
// there are no switches on the opened box, and none is looked for.
TEST_F(SwitchBoxTest, ABoxOpenedOnArrivalLooksForNoSwitches) {
    show("bg1");
    show("at_box");
    h.at("level.puz").gotoAndStop(2);
    h.run("wait 0");
    EXPECT_TRUE(h.stage.misses().empty());
    EXPECT_TRUE(h.at("level.puz.thing10").visible);
}

TEST_F(SwitchBoxTest, OpenedBoxSetsItsFlagAndOffersItsItem) {
    h.at("level.puz").gotoAndStop(2);
    EXPECT_TRUE(flag("pan1"));
    EXPECT_TRUE(h.at("level.puz.thing10").visible);
    h.run("tap level.puz.thing10");
    EXPECT_EQ(level->log, (std::vector<std::string>{"pick thing10"}));
}

} // namespace
} // namespace bh::test
