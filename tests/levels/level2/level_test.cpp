// Level 2 as a whole: the walkthrough that ctest plays, here with the lookups checked too and
// nothing of the level left behind on the shell, its definition against its layout, and every
// control of every view and panel a fingertip wide.
#include "levels/level2/level2_rig.h"
#include "support/level_lint.h"

namespace bh::test::level2 {
namespace {

int clipsUnder(Clip& c) {
    int n = 1;
    for (auto& ch : c.children())
        n += clipsUnder(*ch);
    return n;
}

TEST(Level2, TheWalkthroughPlaysToTheLevelSelectLeavingNothingBehind) {
    Harness h;
    ASSERT_TRUE(h.run("wait 3000\ntap root.play_btn\nexpect label root levelpage"));
    int before = clipsUnder(h.stage.root());
    std::string all = walkthrough(2);
    ASSERT_TRUE(h.run(all.substr(all.find("tap root.coml.comlevel.levl2"))));
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
    EXPECT_EQ(clipsUnder(h.stage.root()), before);
}

TEST(Level2, ItsDefinitionAgreesWithItsLayout) {
    Level2 g;
    for (const std::string& problem : lintLevel(g.lv()))
        ADD_FAILURE() << problem;
    g.expectNoMisses();
}

TEST(Level2, EveryControlOfEveryViewAndPanelIsAFingertipWide) {
    Level2 g;
    for (int id = 1; id <= 5; ++id)
        g.give(id);
    // Each view before and after its clips have opened and its puzzles are solved; the window
    // wall cannot be stayed in once opened and the way out ends the level.
    int checked = g.expectEveryControlFingertipWide(
        {{}, {"use2",  "open1", "open2", "open3", "open4", "open5", "open14", "open15",
              "use12", "use3",  "use4",  "use5",  "use6",  "use7",  "use8",   "use9",
              "use10", "use11", "use13", "use14", "use15", "use16", "use17",  "use18",
              "use19", "use20", "use23", "use24", "use25"}},
        {"esca"});
    EXPECT_GT(checked, 100);
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level2
