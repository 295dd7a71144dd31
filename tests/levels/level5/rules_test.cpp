// Level 5's use rules: the crowbar leaves with the last of its three places in any order, a
// lock or socket that already holds a piece takes no other, and two quick gems open the chest
// once.
#include "levels/level5/level5_rig.h"

#include <tuple>

namespace bh::test::level5 {
namespace {

// hotspot, the view showing it, the clip whose hotspot it is
using Place = std::tuple<int, const char*, const char*>;
const Place kWoodBox{1, "zoom1", "woodBox"};
const Place kCasket{4, "", "panel2.box"};
const Place kPortcullis{7, "zoom11", "place2"};

void useCrowbar(Level5& g, const Place& p) {
    auto [hotspot, view, clip] = p;
    if (*view) {
        g.show(view);
    } else {
        g.give(6);
        g.select(6); // opens the casket's panel
        g.run("wait 500");
    }
    g.select(1);
    g.run("tap level." + std::string(clip) + ".hitstobj" + std::to_string(hotspot));
    if (!*view) g.run("tap level.panel2.close2\nwait 1000");
}

class Level5CrowbarOrder : public ::testing::TestWithParam<std::vector<Place>> {};

TEST_P(Level5CrowbarOrder, StaysUntilItsThirdPlaceWhicheverThatIs) {
    Level5 g;
    g.give(1);
    const auto& order = GetParam();
    for (std::size_t k = 0; k < order.size(); ++k) {
        useCrowbar(g, order[k]);
        EXPECT_EQ(g.lv().holds(1), k + 1 < order.size()) << "after place " << k + 1;
        EXPECT_EQ(g.lv().selected(), 0);
    }
    EXPECT_TRUE(g.lv().allSet({"br1", "br2", "br3", "use1", "use4", "use7"}));
    g.expectNoMisses();
}

INSTANTIATE_TEST_SUITE_P(Orders, Level5CrowbarOrder,
                         ::testing::Values(std::vector<Place>{kCasket, kWoodBox, kPortcullis},
                                           std::vector<Place>{kWoodBox, kPortcullis, kCasket},
                                           std::vector<Place>{kPortcullis, kCasket, kWoodBox}));

TEST(Level5Rules, AGemOnALockThatHoldsOneIsKeptAndTheChestOpensOnceForTwoQuickGems) {
    Level5 g;
    for (int id : {4, 7, 11, 14})
        g.give(id);
    g.show("zoom17");
    int before = g.adverts();
    g.select(4);
    g.run("tap level.boxes.hitstobj9");
    g.select(7);
    g.run("tap level.boxes.hitstobj9"); // already holds a gem
    EXPECT_TRUE(g.lv().holds(7));
    EXPECT_FALSE(g.lv().flag("use10"));
    EXPECT_EQ(g.lv().selected(), 0);
    g.select(7);
    g.run("tap level.boxes.hitstobj10");
    g.select(11);
    g.run("tap level.boxes.hitstobj11\nwait 200");
    g.select(14);
    g.run("tap level.boxes.hitstobj12"); // two checks now wait, both to find all four
    g.select(14);
    EXPECT_TRUE(g.run("expect label level zoom17\nwait 200\nexpect label level zoom19\n"
                      "tap level.back_btn\nexpect label level bg1\nwait 400"));
    EXPECT_EQ(g.lv().currentLabel(), "bg1");
    EXPECT_EQ(g.adverts() - before, 1);
    g.expectNoMisses();
}

TEST(Level5Rules, ASocketOfTheGateTakesOneRuneAndTheNextIsOfferedAfterFourSteps) {
    Level5 g;
    for (int id : {16, 17, 18, 19})
        g.give(id);
    g.show("zoom19");
    g.select(17);
    g.run("tap level.place5.hitstobj13");
    EXPECT_FALSE(g.lv().holds(17));
    EXPECT_TRUE(g.run("expect frame level.place5 2\nexpect visible level.stop_mc true\n"
                      "wait 1580\nexpect frame level.place5 5\nwait 20\n"
                      "expect frame level.place5 6\nexpect visible level.stop_mc false"));
    // a socket that already holds a rune keeps the next one in the bar
    g.lv().setFlag("use14");
    g.select(18);
    g.run("tap level.place5.hitstobj14");
    EXPECT_TRUE(g.lv().holds(18));
    EXPECT_EQ(g.lv().selected(), 0);
    EXPECT_TRUE(g.run("wait 400\nexpect frame level.place5 6"));
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level5
