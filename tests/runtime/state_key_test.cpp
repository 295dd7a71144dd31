// The state key and its folded form on the fixture level: the same items taken in another
// order, or the bar turned to another page, are other states but fold to one; what is held,
// what is selected and the view stay apart even folded.
#include "runtime/fixture_level.h"
#include "runtime/state_key.h"
#include "support/level_rig.h"

namespace bh::test {
namespace {

struct Keys {
    StateKey exact, folded;
};

// Read once the level has come to rest (the icons' flights into the bar are over).
Keys keysOf(FixtureRun& f) {
    f.run("wait 1000");
    return {stateKey(f.h.stage, *f.level), foldedKey(f.h.stage, *f.level)};
}

TEST(StateKey, OrderAndPageFoldAwayWhileHeldItemsSelectionAndViewStay) {
    FixtureRun inOrder, reversed, fewer;
    inOrder.take({1, 2, 3, 4, 5, 6});
    reversed.take({6, 5, 4, 3, 2, 1});
    fewer.take({1, 2, 3, 4, 5});
    Keys a = keysOf(inOrder), b = keysOf(reversed);
    EXPECT_FALSE(a.exact == b.exact);
    EXPECT_TRUE(a.folded == b.folded);
    EXPECT_FALSE(keysOf(fewer).folded == a.folded);

    // Six items fill more than a page: the next arrow turns it.
    ASSERT_TRUE(inOrder.run("tap level.next_inv\nexpect field level.scount1 1"));
    Keys turned = keysOf(inOrder);
    EXPECT_FALSE(turned.exact == a.exact);
    EXPECT_TRUE(turned.folded == a.folded);

    ASSERT_TRUE(inOrder.run("tap level.storagedevice.stobj6"));
    EXPECT_FALSE(keysOf(inOrder).folded == a.folded);
    ASSERT_TRUE(reversed.run("tap level.hit2"));
    EXPECT_FALSE(keysOf(reversed).folded == a.folded);
}

// An examined item leaves a dimmed picture of itself in its slot: a slot of its own in each
// order, the same state folded.
TEST(StateKey, AnExaminedItemsSlotFoldsAwayWithTheOrder) {
    FixtureRun first, last;
    ASSERT_TRUE(first.run("tap level.hit2\nwait 1000\ntap level.thing9\ntap level.back_btn"));
    first.take({1, 2});
    last.take({2, 1});
    ASSERT_TRUE(last.run("tap level.hit2\nwait 1000\ntap level.thing9\ntap level.back_btn"));
    ASSERT_TRUE(first.run("tap level.storagedevice.stobj9"));
    ASSERT_TRUE(last.run("tap level.storagedevice.stobj9"));
    Keys a = keysOf(first), b = keysOf(last);
    ASSERT_TRUE(first.level->tryFind("panel1")->visible);
    EXPECT_FALSE(a.exact == b.exact);
    EXPECT_TRUE(a.folded == b.folded);
}

// Turning the bar records, for each page, whether the slot after it is taken (`inVarK`); nothing
// reads it back, so a bar turned away and back is the same state as one never turned. (Level 3:
// eleven items, more than two pages.)
TEST(StateKey, ThePagesRecordedAtATurnFoldAwayWithThePage) {
    LevelRig turned(3), still(3);
    for (LevelRig* g : {&turned, &still})
        for (int id = 1; id <= 11; ++id)
            g->give(id);
    ASSERT_TRUE(turned.run("wait 1000\ntap level.next_inv\ntap level.next_inv\n"
                           "tap level.prev_inv\ntap level.prev_inv\nwait 1000\n"
                           "expect field level.scount1 0"));
    ASSERT_TRUE(still.run("wait 1000"));
    auto described = [](LevelRig& g, bool folded) {
        return folded ? describeFolded(g.h.stage, g.level()) : describeState(g.h.stage, g.level());
    };
    EXPECT_NE(described(turned, false), described(still, false));
    EXPECT_EQ(described(turned, true), described(still, true));
}

// A closed panel slides away below the screen and stays there, shown: it is as much out of
// sight as one never opened, so a game that opened the map (level 2's panel 5) and one that
// opened the lock plate (panel 2) fold alike once each panel is closed. Open, a panel is a state
// of its own.
TEST(StateKey, AClosedPanelFoldsLikeOneNeverOpened) {
    LevelRig map(2), plate(2);
    for (LevelRig* g : {&map, &plate}) {
        g->give(16);
        g->give(32);
    }
    map.select(32);
    plate.select(16);
    ASSERT_TRUE(map.run("wait 2000\nexpect visible level.panel5_mc true"));
    ASSERT_TRUE(plate.run("wait 2000\nexpect visible level.panel2_mc true"));
    auto folded = [](LevelRig& g) { return describeFolded(g.h.stage, g.level()); };
    EXPECT_NE(folded(map), folded(plate));
    ASSERT_TRUE(
        map.run("tap level.panel5_mc.close5\nwait 2000\nexpect visible level.panel5_mc true"));
    ASSERT_TRUE(plate.run("tap level.panel2_mc.close2\nwait 2000"));
    EXPECT_NE(describeState(map.h.stage, map.level()), describeState(plate.h.stage, plate.level()));
    EXPECT_EQ(folded(map), folded(plate));
}

// An open panel hides the view behind it: the key without that view is the same for the map
// opened in the first hall and in the trunk's close-up, and there is none with no panel open.
TEST(StateKey, APanelOpenInTwoViewsIsOneStateWithoutTheViewBehind) {
    LevelRig hall(2), trunk(2);
    trunk.show("zoom13");
    for (LevelRig* g : {&hall, &trunk}) {
        g->give(32);
        ASSERT_TRUE(g->run("wait 2000"));
        EXPECT_EQ(inPanelKey(g->h.stage, g->level()), StateKey{});
        g->select(32);
        ASSERT_TRUE(g->run("wait 2000\nexpect visible level.panel5_mc true"));
    }
    EXPECT_NE(foldedKey(hall.h.stage, hall.level()), foldedKey(trunk.h.stage, trunk.level()));
    EXPECT_EQ(describeInPanel(hall.h.stage, hall.level()),
              describeInPanel(trunk.h.stage, trunk.level()));
    EXPECT_NE(inPanelKey(hall.h.stage, hall.level()), StateKey{});
}

} // namespace
} // namespace bh::test
