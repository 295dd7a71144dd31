// Examination panels: opening with the blockers, closing, and the container rule that removes
// an emptied container once.
#include "runtime/fixture_level.h"

namespace bh::test {
namespace {

// While the panel is up, item 9's bar icon is hidden and the selection is back to 0. Closing it
// with the content untaken shows the icon again, with slot 1 still holding 9. The waits let the
// slide finish before its position is read: 500 ms coming in, 1000 ms going out.
TEST(Panels, AContainerClosedBeforeItsContentIsTakenComesBackToTheBar) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing9
tap level.storagedevice.stobj9
expect field level.panelvar1 true
expect field level.dummy 0
expect visible level.storagedevice.stobj9 false
expect visible level.panel_stop_mc true
expect visible root.ophide true
expect visible level.panel1 true
wait 500
expect x level.panel1 557
expect y level.panel1 309
tap level.lever
expect field level.open5 false
tap level.panel1.close1
expect field level.panelvar1 false
expect visible level.panel_stop_mc false
expect visible root.ophide false
expect visible level.storagedevice.stobj9 true
expect field level.storagedevice.pos1.objectId 9
wait 1000
expect x level.panel1 594.15
expect y level.panel1 1406.3
)");
    // Either glow left on fails the test, so both the icon and its slot must have lost the
    // highlight.
    EXPECT_FALSE(f.level->itemIcon(9)->glow || f.level->slot(1)->glow);
}

// Item 1 goes in first so the container sits mid-bar. The slots read 1, 9, 11, and the content
// lands in slot 4 because 9 still holds slot 2. Closing removes 9 and shifts the rest down to 1,
// 11, 10, leaving slot 4 free.
TEST(Panels, AContainerClosedAfterItsContentIsTakenIsRemovedOnce) {
    FixtureRun f;
    f.take({1});
    f.run(R"(
tap level.hit2
tap level.thing9
tap level.thing11
tap level.storagedevice.stobj9
wait 500
tap level.panel1.chest.lid
tap level.panel1.chest.thing10
expect field level.th10 true
expect field level.storagedevice.pos4.objectId 10
tap level.panel1.close1
expect field level.fr1 true
expect visible level.storagedevice.stobj9 false
expect field level.storagedevice.pos1.objectId 1
expect field level.storagedevice.pos2.objectId 11
expect field level.storagedevice.pos3.objectId 10
expect field level.storagedevice.pos4.free 0
expect y level.storagedevice.stobj10 208
)");
    // Reopened and closed again (however that came about), the removal does not repeat.
    f.level->selectItem(9);
    // A second removal that shifted the bar again would pull item 10 out of slot 3.
    f.level->closePanel(1);
    EXPECT_EQ(f.slotItem(1), 1);
    EXPECT_EQ(f.slotItem(3), 10);
    // The chest keeps its state between openings: it lives on the level, not in a view.
    f.run("expect frame level.panel1.chest 2\nexpect visible level.panel1.chest.thing10 false");
}

// With panel2 open, tapping item 9 merely selects it (dummy is 9). The close clears that
// selection, while open11 stays set.
TEST(Panels, OpeningSetsItsFlagAndNoSecondPanelOpensMeanwhile) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing11
tap level.thing9
expect field level.open11 false
tap level.storagedevice.stobj11
expect field level.open11 true
expect field level.panelvar1 true
tap level.storagedevice.stobj9
expect field level.dummy 9
expect visible level.panel1 false
expect visible level.storagedevice.stobj9 true
wait 500
tap level.panel2.close2
expect field level.open11 true
expect visible level.storagedevice.stobj11 true
expect field level.dummy 0
)");
}

TEST(Panels, AStaleCloseOfAPanelSlidingAwayLeavesTheOpenOneAlone) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing11
tap level.thing9
tap level.storagedevice.stobj11
wait 500
tap level.panel2.close2
tap level.storagedevice.stobj9
expect field level.panelvar1 true
)");
    // Called directly with panel1 already open, so a close must act only when its number is that
    // of the open panel.
    f.level->closePanel(2); // panel2's close button is still on screen while it slides away
    f.run(R"(
expect field level.panelvar1 true
expect visible level.panel_stop_mc true
expect visible root.ophide true
expect visible level.storagedevice.stobj9 false
)");
    EXPECT_EQ(f.level->openPanelNumber(), 1);
}

// Arriving home hides the blockers 10 ms later. The panel opens before that, and the 20 ms wait
// runs past it, so the delayed step must leave an open panel's blockers on.
TEST(Panels, APanelOpenedJustAfterArrivingHomeKeepsItsBlockersThroughTheStart) {
    FixtureRun f;
    f.run(R"(
tap level.hit2
tap level.thing9
tap level.back_btn
tap level.storagedevice.stobj9
wait 20
expect field level.panelvar1 true
expect visible level.panel_stop_mc true
expect visible root.ophide true
)");
}

} // namespace
} // namespace bh::test
