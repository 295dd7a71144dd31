// Level 3's scene clips in play: the key lock that waits for the dial box, the star plaque's lid
// that swings open on the casket, and the floor seal's ending, during which nothing in the level
// takes a tap.
#include "levels/level3/level3_rig.h"

namespace bh::test::level3 {
namespace {

constexpr const char* kKeys = "tap level.lock.k2\ntap level.lock.k3\ntap level.lock.k1\n"
                              "tap level.lock.k4\n";

TEST(Level3Scenes, TheKeyLockIgnoresItsKeysUntilTheDialBoxIsOpen) {
    Level3 g;
    g.run("tap level.door.zc1\nexpect label level zoom19\nwait 20");
    g.run(kKeys);
    g.run("wait 700");
    EXPECT_FALSE(g.lv().flag("pan5"));
    EXPECT_EQ(g.adverts(), 0);
    EXPECT_EQ(g.lv().currentLabel(), "zoom19");
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(g.at("level.lock.k" + std::to_string(k)).currentFrame(), 1) << "key " << k;
    g.set({"open3"});
    g.run(kKeys);
    EXPECT_EQ(g.adverts(), 1);
    g.run("wait 600");
    EXPECT_EQ(g.lv().currentLabel(), "zoom18");
    EXPECT_EQ(g.at("level.door").currentFrame(), 2);
    EXPECT_TRUE(g.lv().flag("open21"));
    g.expectNoMisses();
}

TEST(Level3Scenes, TheStarLidSwingsToItsEdgeWhileTheCasketAlreadyTakesATap) {
    Level3 g;
    g.set({"open12"});
    g.show("zoom27");
    Clip& lid = g.at("level.star.lid");
    EXPECT_EQ(g.at("level.star").currentFrame(), 2);
    EXPECT_GT(lid.scaleX, 0.95); // shut, or all but
    g.run("wait 150");
    EXPECT_LT(lid.scaleX, 1.0);
    EXPECT_GT(lid.scaleX, 0.2);
    g.run("tap level.star.thing20"); // under the turning lid
    EXPECT_TRUE(g.lv().flag("th20"));
    g.run("wait 300");
    const double edge = lid.scaleX;
    EXPECT_LT(edge, 0.2);
    // Once the casket is gone the plaque is simply shown open.
    g.show("zoom1");
    g.show("zoom27");
    EXPECT_DOUBLE_EQ(g.at("level.star.lid").scaleX, edge);
    g.expectNoMisses();
}

TEST(Level3Scenes, NothingCanBeUsedOrVisitedOnceTheStarKeyIsInTheSeal) {
    Level3 g;
    g.give(21);
    g.give(17);
    g.run("tap level.hit12\nexpect label level zoom29");
    g.select(21);
    g.run("tap level.place4.hitstobj9");
    EXPECT_FALSE(g.at("level.back_btn").visible);
    EXPECT_FALSE(g.at("root.options").visible); // from the first step, not only the last
    Clip* blocker = &g.at("level.stop_mc");
    const std::vector<std::string> spots = {"level.back_btn", "level.storagedevice.stobj17",
                                            "level.next_inv", "level.coinbox", "level.place4"};
    for (int t = 0; t < 9; ++t) {
        for (const std::string& s : spots)
            EXPECT_EQ(g.h.stage.hitTest(g.at(s).stageBounds().centre()), blocker)
                << s << " at step " << t;
        g.run("tap level.storagedevice.stobj17\ntap 70 735\ntap 1216 64\nwait 400");
        EXPECT_EQ(g.lv().selected(), 0);
        EXPECT_EQ(g.lv().currentLabel(), "zoom29");
        EXPECT_FALSE(g.at("root.stopPanel").visible) << "the options panel opened at step " << t;
    }
    EXPECT_EQ(g.at("level.place4").currentFrame(), 10);
    EXPECT_FALSE(g.at("root.options").visible);
    g.run("wait 400\nexpect service store.flushes 1\nwait 2800\nexpect label root levelpage");
    EXPECT_FALSE(g.at("root.stopPanel").visible); // the level select takes taps
    EXPECT_GT(*asWhole(*g.h.stage.services().query("store.gameScore3")), 0);
}

} // namespace
} // namespace bh::test::level3
