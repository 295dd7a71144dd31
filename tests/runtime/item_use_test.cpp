// Use rules and special removals: a target of eight parts, one item for two hotspots, taps
// that match nothing, the freefun guard and effects that come after a delay.
#include "runtime/fixture_level.h"

namespace bh::test {
namespace {

// Picks up items 1..8 and goes to the box in "zoom2".
void collectTheEightParts(FixtureRun& f) {
    f.take({1, 2, 3, 4, 5, 6});
    f.run("tap level.hit1");
    f.take({7, 8});
    f.run("tap level.back_btn1\ntap level.hit2");
}

TEST(ItemUse, TheSeventhPartShowsOnlyItselfAndTheEighthOpensTheBoxWithOneAdvert) {
    FixtureRun f;
    collectTheEightParts(f);
    // Each use empties slot 1 and the next item moves into view there.
    for (int id = 1; id <= 7; ++id) {
        f.run("tap level.storagedevice.stobj" + std::to_string(id) + "\ntap level.box.hitstobj1");
        EXPECT_EQ(f.slotItem(1), id + 1);
    }
    f.run(R"(
expect frame level.box.g7 2
expect frame level.box.g8 1
expect frame level.box 1
expect field level.br7 true
expect field level.fix true
expect field level.dummy 0
)");
    EXPECT_EQ(f.shell->adverts, 0);
    f.run(R"(
tap level.storagedevice.stobj8
tap level.box.hitstobj1
expect frame level.box.g8 2
expect frame level.box 2
expect field level.storagedevice.pos1.free 0
)");
    EXPECT_EQ(f.shell->adverts, 1);
    EXPECT_FALSE(f.level->itemIcon(8)->glow || f.level->slot(1)->glow);
    // Coming back, the view is rebuilt from the flags.
    f.run(R"(
tap level.back_btn
tap level.hit2
expect frame level.box 2
expect frame level.box.g3 2
)");
}

TEST(ItemUse, AnItemForTwoHotspotsRepeatsItsRuleAndIsUsedUpOnlyByTheLast) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing9
tap level.storagedevice.stobj9
wait 500
tap level.panel1.chest.lid
tap level.panel1.chest.thing10
tap level.panel1.close1
wait 1000
tap level.back_btn
tap level.hit1
tap level.hit4
expect label level zoom3
tap level.storagedevice.stobj10
tap level.hitstobj2
expect field level.br9 true
expect frame level.lampa 2
expect field level.fix false
expect field level.dummy 0
expect field level.storagedevice.pos1.objectId 10
tap level.storagedevice.stobj10
tap level.hitstobj2
expect field level.storagedevice.pos1.objectId 10
)");
    EXPECT_EQ(f.shell->adverts, 2); // the repeated rule asks again
    EXPECT_FALSE(f.level->itemIcon(10)->glow || f.level->slot(1)->glow);
    f.run(R"(
tap level.storagedevice.stobj10
tap level.hitstobj3
expect field level.br10 true
expect frame level.lampb 2
expect field level.fix true
expect visible level.storagedevice.stobj10 false
expect field level.storagedevice.pos1.free 0
)");
    EXPECT_EQ(f.shell->adverts, 2);
}

TEST(ItemUse, ATapWithNothingSelectedOrAWrongItemOnlyEndsTheSelection) {
    FixtureRun f;
    f.run(R"(
tap level.hit1
tap level.thing13
tap level.zs1
tap level.box.hitstobj1
expect field level.use1 false
expect field level.dummy 0
tap level.storagedevice.stobj13
tap level.box.hitstobj1
expect field level.dummy 0
expect field level.use1 false
expect field level.use5 false
expect visible level.storagedevice.stobj13 true
expect field level.storagedevice.pos1.objectId 13
expect label level zoom2
)");
    EXPECT_FALSE(f.level->itemIcon(13)->glow || f.level->slot(1)->glow);
    EXPECT_EQ(f.shell->adverts, 0);
}

// A search tries an item only on the taps that ask which item is selected: the use hotspots ask
// (with an item in hand or not), a way to another view and a pick-up never do.
TEST(ItemUse, OnlyTheTapsThatUseAnItemAskWhichIsSelected) {
    FixtureRun f;
    auto asked = [&](const std::string& taps) {
        const long before = f.level->probeSelectionAsks();
        f.run(taps);
        return f.level->probeSelectionAsks() > before;
    };
    EXPECT_FALSE(asked("tap level.hit1"));
    EXPECT_FALSE(asked("tap level.thing13"));
    EXPECT_FALSE(asked("tap level.zs1"));
    EXPECT_TRUE(asked("tap level.box.hitstobj1"));
    f.run("tap level.storagedevice.stobj13");
    EXPECT_TRUE(asked("tap level.box.hitstobj1"));
}

// Level 2's rules name the view that must be shown; the rules of levels 3 to 5 name none and
// fire wherever their hotspot is tapped.
TEST(ItemUse, ARuleNamingAViewFiresOnlyInThatView) {
    LevelConfig c = fixtureConfig();
    c.rules.push_back({{13}, {1}, {setFlags({"use8"})}, inView("zoom2")});
    c.rules.push_back({{13}, {1}, {setFlags({"use9"})}, inView("bg1")});
    c.rules.push_back({{13}, {1}, {setFlags({"use10"})}});
    FixtureRun f(c);
    f.run(R"(
tap level.hit1
tap level.thing13
tap level.zs1
tap level.storagedevice.stobj13
tap level.box.hitstobj1
expect field level.use8 true
expect field level.use9 false
expect field level.use10 true
)");
}

TEST(ItemUse, ASpecialRemovalWaitsForItsTriggerAndConsumesOnce) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing11
tap level.thing9
)");
    f.level->specialRemoval(1); // before open5: nothing
    EXPECT_EQ(f.slotItem(1), 11);
    f.run(R"(
tap level.lever
expect field level.fr13 true
expect visible level.storagedevice.stobj11 false
expect field level.storagedevice.pos1.objectId 9
expect field level.storagedevice.pos2.free 0
tap level.lever
expect field level.storagedevice.pos1.objectId 9
expect visible level.storagedevice.stobj9 true
)");
    f.level->specialRemoval(2); // no such removal
    f.level->specialRemoval(0);
    EXPECT_EQ(f.slotItem(1), 9);
}

TEST(ItemUse, ADelayedEffectShowsOnItsClipOrSkipsItOnceTheViewHasGone) {
    LevelConfig c = fixtureConfig();
    c.rules.push_back({{12}, {2}, {setFlags({"use9"}), after(300, toFrame("lampa", 2))}});
    FixtureRun f(c);
    f.run(R"(
tap level.hit1
tap level.hit4
tap level.thing12
tap level.storagedevice.stobj12
tap level.hitstobj2
wait 299
expect frame level.lampa 1
wait 1
expect frame level.lampa 2
tap level.back_btn
tap level.hit4
tap level.storagedevice.stobj12
tap level.hitstobj2
tap level.back_btn
expect label level zoom1
wait 300
expect field level.use9 true
tap level.hit4
expect frame level.lampa 1
)");
}

} // namespace
} // namespace bh::test
