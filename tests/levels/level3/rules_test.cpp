// Level 3's use rules: the eight coins in any order with one advertisement on the last, a tap
// that matches no rule, the special removals that take the clue items exactly once.
#include "levels/level3/level3_rig.h"

namespace bh::test::level3 {
namespace {

// What the hall's views hold of the coins, taken as a player takes them.
constexpr const char* kTakeCoins = R"(
tap level.hit2
tap level.thing2
tap level.back_btn
tap level.hit3
tap level.thing3
tap level.back_btn
tap level.hit4
tap level.zs1
tap level.thing4
tap level.thing5
tap level.thing6
tap level.back_btn
tap level.hit5
tap level.zs3
tap level.thing8
tap level.back_btn
tap level.hit6
tap level.thing10
tap level.back_btn
tap level.hit7
tap level.thing11
tap level.back_btn
)";

// coin item -> its slot clip in the box and the frame that shows it there
const std::vector<std::tuple<int, int, int>> kCoins = {
    {2, 1, 6}, {3, 2, 2}, {4, 3, 3}, {5, 4, 7}, {6, 5, 5}, {8, 6, 9}, {10, 7, 8}, {11, 8, 4}};

class Level3CoinOrder : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(Level3CoinOrder, TheBoxClosesWithOneAdvertExactlyOnTheEighthCoin) {
    Level3 g;
    ASSERT_TRUE(g.run(kTakeCoins));
    ASSERT_TRUE(g.run("tap level.hit8\nexpect label level zoom13"));
    const std::vector<int>& order = GetParam();
    for (std::size_t i = 0; i < order.size(); ++i) {
        g.select(order[i]);
        g.run("tap level.coinbox.hitstobj4");
        EXPECT_FALSE(g.lv().holds(order[i])) << "coin " << order[i];
        EXPECT_EQ(g.at("level.coinbox").currentFrame(), i + 1 < order.size() ? 1 : 2);
        EXPECT_EQ(g.adverts(), i + 1 < order.size() ? 0 : 1) << "after coin " << order[i];
    }
    // Each coin shows in its own socket, back in the hall and again in the box's close-up.
    for (const char* step : {"tap level.back_btn", "tap level.hit8"}) {
        g.run(step);
        EXPECT_EQ(g.at("level.coinbox").currentFrame(), 2);
        for (auto [item, slot, frame] : kCoins)
            EXPECT_EQ(g.at("level.coinbox.g" + std::to_string(slot)).currentFrame(), frame)
                << "coin " << item << " in " << g.lv().currentLabel();
    }
    EXPECT_EQ(g.adverts(), 1);
    g.expectNoMisses();
}

INSTANTIATE_TEST_SUITE_P(Orders, Level3CoinOrder,
                         ::testing::Values(std::vector<int>{2, 3, 4, 5, 6, 8, 10, 11},
                                           std::vector<int>{11, 10, 8, 6, 5, 4, 3, 2},
                                           std::vector<int>{6, 11, 2, 8, 4, 10, 5, 3}));

TEST(Level3Rules, AWrongItemOrNoItemOnAUseHotspotOnlyEndsTheSelection) {
    Level3 g;
    ASSERT_TRUE(g.run(kTakeCoins));
    g.give(13);
    g.run("tap level.hit8\ntap level.coinbox.hitstobj4"); // nothing selected
    g.select(13);
    EXPECT_EQ(g.lv().selected(), 13);
    g.run("tap level.coinbox.hitstobj4");
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_TRUE(g.lv().holds(13));
    EXPECT_FALSE(g.lv().flag("use4"));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(g.at("level.coinbox.g" + std::to_string(k)).currentFrame(), 1);
    EXPECT_FALSE(g.at("level.storagedevice.stobj13").glow.has_value());
    EXPECT_EQ(g.adverts(), 0);
}

// The letter, the medallion and the viewer leave once, however often their puzzle's
// completion asks, and nothing else in the bar moves for it.
struct Removal {
    const char* name;
    int freefun;
    const char* trigger;
    int item;
};

class Level3ClueRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(Level3ClueRemoval, TakesItsItemOnceAndOnlyAfterItsPuzzle) {
    Level3 g;
    Removal r = GetParam();
    for (int id : {13, r.item, 12})
        g.give(id);
    g.lv().specialRemoval(r.freefun);
    EXPECT_TRUE(g.lv().holds(r.item)) << "before its puzzle is solved";
    g.set({r.trigger});
    g.lv().specialRemoval(r.freefun);
    g.lv().specialRemoval(r.freefun);
    EXPECT_FALSE(g.lv().holds(r.item));
    EXPECT_FALSE(g.at("level.storagedevice.stobj" + std::to_string(r.item)).visible);
    EXPECT_EQ(g.lv().slotOf(13), 1);
    EXPECT_EQ(g.lv().slotOf(12), 2);
    EXPECT_EQ(g.lv().firstFreeSlot(), 3);
}

INSTANTIATE_TEST_SUITE_P(Items, Level3ClueRemoval,
                         ::testing::Values(Removal{"Medallion", 1, "open12", 19},
                                           Removal{"Viewer", 2, "open10", 23},
                                           Removal{"Letter", 3, "open30", 1}),
                         ByName());

// The four-dial puzzle solved for real: the viewer leaves the bar and the chest opens.
TEST(Level3Rules, SolvingTheChestsDialsTakesTheViewerAndOpensTheChest) {
    Level3 g;
    g.give(23);
    g.give(17);
    g.select(23); // opening its panel is the puzzle's precondition
    g.run("wait 600\ntap level.panel7.close7\nwait 1100");
    g.show("zoom1");
    g.run("tap level.hit16\ntap level.nopuz.ag\nexpect label level zoom24\nwait 200");
    for (auto [dial, turns] : std::vector<std::pair<int, int>>{{1, 5}, {2, 1}, {3, 3}, {4, 2}})
        for (int t = 0; t < turns; ++t)
            g.run("tap level.@puz3.g" + std::to_string(dial));
    g.run("wait 300\nexpect label level zoom23\nexpect frame level.nopuz 2");
    // The open chest shows the combination that opened it, here and in the chamber.
    for (const char* view : {"zoom23", "zoom1"}) {
        if (g.lv().currentLabel() != view) g.run("tap level.back_btn");
        int k = 1;
        for (int frame : {6, 2, 4, 3})
            EXPECT_EQ(g.at("level.nopuz.puz.g" + std::to_string(k++)).currentFrame(), frame)
                << "dial " << k - 1 << " in " << view;
    }
    g.run("tap level.hit16\nexpect label level zoom23");
    EXPECT_FALSE(g.lv().holds(23));
    EXPECT_EQ(g.lv().slotOf(17), 1);
    EXPECT_TRUE(g.lv().flag("fr14"));
    g.lv().specialRemoval(2);
    EXPECT_EQ(g.lv().slotOf(17), 1);
    g.run("tap level.nopuz.thing18");
    EXPECT_EQ(g.lv().slotOf(18), 2);
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level3
