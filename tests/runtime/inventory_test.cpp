// The inventory bar: pick-up, the arrows and their rule, pages with the parking place,
// closing the gap and selection, as the player sees them in the fixture level.
#include "runtime/clip_fields.h"
#include "runtime/fixture_level.h"

namespace bh::test {
namespace {

// Five slots are in view, so the sixth item is the first that needs a second page. Using item 1
// moves the other five down a slot, which empties slot 6 and takes that need away. The clip nhit
// is visible while the next arrow is disabled and hidden while it works.
TEST(Inventory, TheSixthPickUpEnablesTheNextArrowAndUsingOneOfSixDisablesIt) {
    FixtureRun f;
    f.run(R"(
expect visible level.nhit true
expect alpha level.next_inv 0.58
expect visible level.phit true
expect alpha level.prev_inv 0.58
)");
    f.take({1, 2, 3, 4, 5});
    f.run(R"(
expect visible level.nhit true
expect alpha level.next_inv 0.58
tap level.thing6
expect visible level.nhit false
expect alpha level.next_inv 1
expect field level.storagedevice.pos6.objectId 6
expect field level.inVar1 true
tap level.hit2
tap level.storagedevice.stobj1
tap level.box.hitstobj1
expect field level.storagedevice.pos6.free 0
expect visible level.nhit true
expect alpha level.next_inv 0.5
expect field level.inVar1 false
expect field level.scount1 0
)");
}

TEST(Inventory, AnItemPickedOntoASlotBeforeThePageIsParkedAndShownOnPagingBack) {
    FixtureRun f;
    // Item 11 lies in "zoom2", so it is fetched first to take slot 1. The lever can then remove it
    // later from a slot before the page in view.
    f.run("tap level.hit2\ntap level.thing11\ntap level.back_btn");
    f.take({1, 2, 3, 4, 5, 6}); // slots 1..7: 11, 1, 2, 3, 4, 5, 6
    f.run(R"(
tap level.next_inv
expect field level.scount1 1
expect visible level.phit false
expect alpha level.prev_inv 1
expect visible level.nhit true
expect alpha level.next_inv 0.5
expect x level.storagedevice.pos1 0.45
expect y level.storagedevice.pos1 -428.6
expect y level.storagedevice.stobj11 -428.6
expect y level.storagedevice.pos6 0
expect y level.storagedevice.stobj5 0
expect y level.storagedevice.stobj6 104
tap level.hit2
tap level.storagedevice.stobj5
tap level.box.hitstobj1
tap level.storagedevice.stobj6
tap level.box.hitstobj1
tap level.lever
expect field level.fr13 true
)");
    // Four items left, in slots 1..4, all before the page in view; slot 5 is the first free.
    EXPECT_EQ(f.slotItem(1), 1);
    EXPECT_EQ(f.slotItem(4), 4);
    EXPECT_EQ(f.slotItem(5), 0);
    // Slot 5 belongs to the first page, so the icon of item 9 goes to the parking place at (0.45,
    // -428.6) and the page does not change. Paging back puts it at the slot's own height, 4 * 104
    // = 416.
    f.run(R"(
tap level.thing9
expect field level.storagedevice.pos5.objectId 9
expect field level.storagedevice.stobj9.refid 5
expect x level.storagedevice.stobj9 0.45
expect y level.storagedevice.stobj9 -428.6
expect field level.scount1 1
tap level.prev_inv
expect field level.scount1 0
expect visible level.phit true
expect alpha level.prev_inv 0.5
expect x level.storagedevice.stobj9 0
expect y level.storagedevice.stobj9 416
expect y level.storagedevice.stobj1 0
)");
}

// With the first page shown, slot k lies at y = (k - 1) * 104. Once item 2 is gone, item 5 moves
// from slot 5 to slot 4, so its icon must stand at 312 and its refid must be 4; slot and icon have
// to change together.
TEST(Inventory, RemovingTheItemInSlotTwoOfFiveMovesTheRestDownInOrder) {
    FixtureRun f;
    f.take({1, 2, 3, 4, 5});
    f.run(R"(
tap level.hit2
tap level.storagedevice.stobj2
tap level.box.hitstobj1
expect visible level.storagedevice.stobj2 false
expect field level.storagedevice.pos2.objectId 3
expect field level.storagedevice.pos3.objectId 4
expect field level.storagedevice.pos4.objectId 5
expect field level.storagedevice.pos5.free 0
expect field level.storagedevice.pos5.objectId 0
expect field level.storagedevice.stobj3.refid 2
expect field level.storagedevice.stobj5.refid 4
expect y level.storagedevice.stobj3 104
expect y level.storagedevice.stobj4 208
expect y level.storagedevice.stobj5 312
expect y level.storagedevice.stobj1 0
)");
}

TEST(Inventory, SelectionShowsBothHighlightsAndPressingAgainKeepsIt) {
    FixtureRun f;
    f.take({1, 2});
    f.run(R"(
tap level.storagedevice.stobj2
expect field level.dummy 2
tap level.storagedevice.stobj2
expect field level.dummy 2
)");
    // Icons are looked up by item number and slots by position. Both are 2 here because items 1
    // and 2 were picked up in that order into an empty bar.
    Clip* icon = f.level->itemIcon(2);
    Clip* slot = f.level->slot(2);
    // Asserted rather than expected, because the lines below read through both glows.
    ASSERT_TRUE(icon->glow && slot->glow);
    EXPECT_EQ(icon->glow->blurX, 5);
    EXPECT_EQ(icon->glow->strength, 4);
    EXPECT_EQ(slot->glow->blurX, 7);
    EXPECT_EQ(slot->glow->quality, 5);
    EXPECT_EQ(icon->glow->color, 0xFFFFFFu);
    // Selecting another item must clear both highlights of the former one, so that a single icon
    // and slot are lit at a time.
    f.run("tap level.storagedevice.stobj1\nexpect field level.dummy 1");
    EXPECT_FALSE(icon->glow || slot->glow);
    EXPECT_TRUE(f.level->itemIcon(1)->glow && f.level->slot(1)->glow);
}

TEST(Inventory, WithEverySlotTakenAPickUpIsRefusedAndTheItemStaysInTheView) {
    FixtureRun f;
    // Despite its name, "free" is 1 for a taken slot and 0 for an empty one. The numbers 101 to
    // 130 lie outside the fixture's fifteen items, so none of these slots claims to hold item 1.
    for (int k = 1; k <= 30; ++k) {
        Clip* s = f.level->slot(k);
        setIntField(*s, "free", 1);
        setIntField(*s, "objectId", 100 + k);
    }
    f.run(R"(
tap level.thing1
expect visible level.thing1 true
expect field level.th1 false
expect field level.storagedevice.stobj1.refid 0
)");
    // The old objectId of 130 is left in place on purpose or not, it does not matter: the pick-up
    // goes by "free" and overwrites the number with 1.
    setIntField(*f.level->slot(30), "free", 0);
    f.run(R"(
tap level.thing1
expect visible level.thing1 false
expect field level.th1 true
expect field level.storagedevice.pos30.objectId 1
expect field level.storagedevice.stobj1.refid 30
)");
}

TEST(Inventory, AnItemAlreadyHeldIsNotPlacedASecondTime) {
    FixtureRun f;
    f.take({1});
    // A mirror of the pick-up clip offered again by mistake must not fill a second slot.
    f.level->pickUp(*f.level->child("thing1"));
    // The direct call stands in for a second offer, since the tapped clip is hidden by now. Item 1
    // must keep slot 1, and slot 2 must stay empty; a second copy would leave one item in two
    // slots.
    EXPECT_EQ(f.slotItem(1), 1);
    EXPECT_EQ(f.slotItem(2), 0);
}

} // namespace
} // namespace bh::test
