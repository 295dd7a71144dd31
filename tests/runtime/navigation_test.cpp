// Views, back history, navigation hotspots, the blockers and the one-time start, driven
// through the fixture level in the stand-in shell.
#include "runtime/fixture_level.h"

#include <algorithm>

namespace bh::test {
namespace {

int clockStarts(const FakeShell& s) {
    return static_cast<int>(std::count(s.calls.begin(), s.calls.end(), "start3"));
}

TEST(LevelViews, StartsOnTheOverviewAndStartsTheClockOnce) {
    FixtureRun f;
    f.run(R"(
expect label level bg1
expect field level.gamestart true
expect visible level.stop_mc false
expect visible level.back_btn false
expect visible level.back_btn1 false
tap level.hit1
expect label level zoom1
tap level.back_btn1
wait 20
expect label level bg1
expect field level.gamestart true
)");
    EXPECT_EQ(clockStarts(*f.shell), 1);
}

TEST(LevelViews, BackFromAViewReachedByAUseRuleLeadsToItsParentThenHome) {
    FixtureRun f;
    f.run(R"(
tap level.hit1
tap level.thing13
tap level.back_btn1
wait 20
tap level.storagedevice.stobj13
tap level.hitstobj5
expect label level zoom3
expect visible level.back_btn true
expect visible level.back_btn1 false
tap level.back_btn
expect label level zoom1
expect visible level.back_btn false
expect visible level.back_btn1 true
tap level.back_btn1
expect label level bg1
expect visible level.back_btn false
expect visible level.back_btn1 false
)");
    // Home pushes nothing, so the history is empty again and a further back does nothing.
    EXPECT_TRUE(f.level->backarray().empty());
    f.level->goBack();
    EXPECT_EQ(f.level->currentLabel(), "bg1");
}

TEST(LevelViews, AHotspotPastTheLastEntryLeadsNowhere) {
    FixtureRun f;
    // bg1array has entries 1..4; hit5 would be read one past the end.
    f.run(R"(
tap level.hit5
expect label level bg1
tap level.hit2
expect label level zoom2
)");
}

TEST(LevelViews, ReturningHomeHidesTheBlockers10msLaterWithoutASecondClockStart) {
    FixtureRun f;
    f.run("tap level.hit2");
    f.level->child("stop_mc")->visible = true;
    f.level->child("panel_stop_mc")->visible = true;
    f.shell->optionsBlocker()->visible = true;
    f.level->showView("bg1"); // as a scene clip would, with its blocker still on
    f.run(R"(
wait 9
expect visible level.stop_mc true
expect visible level.panel_stop_mc true
expect visible root.ophide true
wait 1
expect visible level.stop_mc false
expect visible level.panel_stop_mc false
expect visible root.ophide false
)");
    EXPECT_EQ(clockStarts(*f.shell), 1);
}

TEST(LevelViews, TheInputBlockerSwallowsTapsUntilTheStart) {
    FixtureRun f;
    ASSERT_NE(f.shell->startLevel("fx_level"), nullptr); // placed with its blocker shown
    f.run(R"(
tap level.thing1
expect field level.th1 false
wait 10
tap level.thing1
expect field level.th1 true
)");
}

TEST(LevelViews, ANewVisitStartsWithEveryItemBackAndAllFlagsFalse) {
    FixtureRun f;
    f.run(R"(
tap level.thing1
tap level.hit1
expect field level.th1 true
)");
    f.level = dynamic_cast<LevelRuntime*>(f.shell->startLevel("fx_level"));
    f.run(R"(
wait 20
expect label level bg1
expect field level.th1 false
expect visible level.thing1 true
expect field level.storagedevice.pos1.free 0
expect field level.storagedevice.pos1.objectId 0
expect field level.dummy 0
)");
    EXPECT_TRUE(f.level->backarray().empty());
    EXPECT_EQ(clockStarts(*f.shell), 2);
}

TEST(LevelViews, ViewButtonsLeadOnAndTakenPickUpsStayHidden) {
    FixtureRun f;
    f.run(R"(
tap level.hit1
tap level.thing7
tap level.zs1
expect label level zoom2
tap level.back_btn
expect label level bg1
tap level.hit1
expect visible level.thing7 false
expect visible level.thing8 true
)");
}

} // namespace
} // namespace bh::test
