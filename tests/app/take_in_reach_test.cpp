// Taking what is in reach, on the real levels: everything a player could walk to and pick up is
// picked up, the game stands in the view it started in, the lines it played lead there on a
// fresh game, and nothing is left to take; with an item selected it takes nothing, an item
// in hand is put down (carried to a spot that refuses it) without changing anything else,
// boxes a tap opens are opened when asked, what the items held fill in the view is filled, and
// so is a panel the bar opens.
#include "app/progress_score.h"
#include "app/take_in_reach.h"
#include "runtime/level_probe.h"
#include "runtime/snapshot.h"
#include "support/level_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bh::test {
namespace {

GatherGame onRig(LevelRig& g) {
    return {[&g]() -> Stage& { return g.h.stage; },
            [&g](const std::string& snap, const StateKey& key, const std::string&) {
                Clip* lv = runningLevelClip(g.h.stage);
                std::string why;
                return lv && restoreSettled(g.h.stage, *lv, snap, 60000, why) &&
                       stateKey(g.h.stage, *lv) == key;
            },
            [](const Outcome&) {}};
}

StateKey keyOf(LevelRig& g) {
    return stateKey(g.h.stage, *runningLevelClip(g.h.stage));
}

TEST(TakeInReach, TakesEverythingLyingAboutAndComesBackToItsView) {
    for (int level : {2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRig g(level);
        TimeMs spent = 0;
        ASSERT_TRUE(settle(g.h.stage, 60000, spent));
        auto& probe = dynamic_cast<LevelProbe&>(g.level());
        const int view = g.level().currentFrame(), before = probe.probePickUps();
        Gathered got = takeInReach(onRig(g), 60000);
        EXPECT_TRUE(got.faults.empty()) << got.faults;
        ASSERT_FALSE(got.astray);
        EXPECT_GE(got.taken, 2);
        EXPECT_EQ(probe.probePickUps(), before + got.taken);
        EXPECT_EQ(g.level().currentFrame(), view);
        EXPECT_EQ(probe.probeSelected(), 0);
        const StateKey there = keyOf(g);

        LevelRig fresh(level);
        ASSERT_TRUE(settle(fresh.h.stage, 60000, spent));
        ASSERT_TRUE(fresh.run(got.commands)) << got.commands;
        EXPECT_EQ(keyOf(fresh), there) << got.commands;

        Gathered again = takeInReach(onRig(g), 60000);
        EXPECT_EQ(again.taken, 0);
        EXPECT_TRUE(again.commands.empty());
        EXPECT_EQ(keyOf(g), there);
    }
}

TEST(TakeInReach, TakesNothingWithAnItemSelected) {
    LevelRig g(3);
    g.give(1);
    g.select(1);
    TimeMs spent = 0;
    ASSERT_TRUE(settle(g.h.stage, 60000, spent));
    const StateKey before = keyOf(g);
    Gathered got = takeInReach(onRig(g), 60000);
    EXPECT_EQ(got.taken, 0);
    EXPECT_TRUE(got.commands.empty());
    EXPECT_EQ(keyOf(g), before);
}

TEST(TakeInReach, AnItemInHandIsPutDownOnTheNearestSpotThatDoesNotTakeIt) {
    LevelRig g(3);
    g.give(2); // a coin
    g.select(2);
    TimeMs spent = 0;
    ASSERT_TRUE(settle(g.h.stage, 60000, spent));
    auto& probe = dynamic_cast<LevelProbe&>(g.level());
    const std::vector<int> slots = probe.slotItems();
    const std::vector<std::string> flags = lastingFlags(g.level());
    Gathered down = putDown(onRig(g), 60000);
    ASSERT_FALSE(down.astray);
    ASSERT_FALSE(down.commands.empty());
    EXPECT_EQ(probe.probeSelected(), 0);
    EXPECT_EQ(probe.slotItems(), slots);
    EXPECT_EQ(lastingFlags(g.level()), flags);
    // The first view has no spot to use a thing on: the item is carried to one.
    EXPECT_NE(down.commands.find("\n"), down.commands.rfind("\n")) << down.commands;
    // Nothing in hand: nothing to put down, and the game as it was.
    const StateKey there = keyOf(g);
    EXPECT_TRUE(putDown(onRig(g), 60000).commands.empty());
    EXPECT_EQ(keyOf(g), there);
}

// The trunk opens on a plain tap and shows item 16: gathering takes it only when it opens too,
// and then leaves nothing to open or take.
TEST(TakeInReach, OpensWhatAPlainTapOpensAndTakesWhatItShows) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "opening" : "taking only");
        LevelRig g(2);
        g.show("zoom13");
        TimeMs spent = 0;
        ASSERT_TRUE(settle(g.h.stage, 60000, spent));
        const int view = g.level().currentFrame();
        Gathered got = (open ? takeAndOpenInReach : takeInReach)(onRig(g), 60000);
        EXPECT_TRUE(got.faults.empty()) << got.faults;
        ASSERT_FALSE(got.astray);
        EXPECT_EQ(g.lv().flag("open3"), open) << got.commands;
        EXPECT_EQ(dynamic_cast<LevelProbe&>(g.level()).probeTaken(16), open) << got.commands;
        EXPECT_EQ(g.level().currentFrame(), view);
        EXPECT_EQ(takeAndOpenInReach(onRig(g), 60000).taken > 0, !open);
    }
}

// The slab's six holes, its six pegs held with another item: every peg goes in wherever it
// fits, the last opens the slab, and the other item stays in the bar.
TEST(TakeInReach, FillsEveryHoleAHeldItemFitsInTheView) {
    LevelRig g(2);
    for (int id : {7, 8, 9, 10, 11, 12, 1})
        g.give(id);
    g.show("zoom5");
    TimeMs spent = 0;
    ASSERT_TRUE(settle(g.h.stage, 60000, spent));
    const int view = g.level().currentFrame();
    Gathered got = fillInView(onRig(g), 60000);
    EXPECT_TRUE(got.faults.empty()) << got.faults;
    ASSERT_FALSE(got.astray);
    EXPECT_EQ(got.taken, 6) << got.commands;
    for (int n = 3; n <= 8; ++n)
        EXPECT_TRUE(g.lv().flag("use" + std::to_string(n))) << n;
    auto& probe = dynamic_cast<LevelProbe&>(g.level());
    std::vector<int> held;
    for (int id : probe.slotItems())
        if (id) held.push_back(id);
    EXPECT_EQ(held, std::vector<int>{1});
    EXPECT_EQ(probe.probeSelected(), 0);
    EXPECT_EQ(g.level().currentFrame(), view);
    EXPECT_TRUE(g.run("expect frame level.sphole 2"));
    EXPECT_EQ(fillInView(onRig(g), 60000).taken, 0);
}

// Panel 1's urn, opened from the bar: with its lid off the sponge held goes in and the panel is
// closed again, the bar and the view as they were but for the sponge; with the lid on nothing
// fits in it and the game is left as it was.
TEST(TakeInReach, FillsAPanelTheBarOpensAndClosesItAgain) {
    for (bool lidOff : {false, true}) {
        SCOPED_TRACE(lidOff ? "lid off" : "lid on");
        LevelRig g(2);
        for (int id : {1, 2, 5})
            g.give(id);
        // The lid taken off as a player does: the urn's panel opened from the bar and closed.
        if (lidOff) {
            ASSERT_TRUE(g.run("tap level.storagedevice.stobj2\nwait 860\n"
                              "tap level.panel1_mc.water.thit\n"
                              "tap level.panel1_mc.close1\nwait 1020\n"));
        }
        TimeMs spent = 0;
        ASSERT_TRUE(settle(g.h.stage, 60000, spent));
        const int view = g.level().currentFrame();
        const StateKey before = keyOf(g);
        Gathered got = fillPanels(onRig(g), 60000);
        EXPECT_TRUE(got.faults.empty()) << got.faults;
        ASSERT_FALSE(got.astray);
        auto& probe = dynamic_cast<LevelProbe&>(g.level());
        EXPECT_EQ(probe.openPanelClose(), nullptr) << got.commands;
        EXPECT_EQ(probe.probeSelected(), 0);
        EXPECT_EQ(g.level().currentFrame(), view);
        std::vector<int> held;
        for (int id : probe.slotItems())
            if (id) held.push_back(id);
        if (!lidOff) {
            EXPECT_EQ(got.taken, 0) << got.commands;
            EXPECT_EQ(keyOf(g), before);
            continue;
        }
        EXPECT_EQ(got.taken, 1) << got.commands;
        EXPECT_TRUE(g.lv().flag("use1")) << got.commands;
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, (std::vector<int>{2, 5}));
        EXPECT_EQ(fillPanels(onRig(g), 60000).taken, 0);
    }
}

} // namespace
} // namespace bh::test
