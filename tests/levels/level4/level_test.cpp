// Level 4 as a whole: the walkthrough that ctest plays, here with the lookups checked too, its
// definition against its layout, and every control of every view and panel a fingertip wide.
#include "levels/level4/level4_rig.h"
#include "support/level_lint.h"

namespace bh::test::level4 {
namespace {

TEST(Level4, TheWalkthroughPlaysToTheLevelSelectWithNoLookupMisses) {
    Harness h;
    ASSERT_TRUE(h.run(walkthrough(4)));
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

TEST(Level4, ItsDefinitionAgreesWithItsLayout) {
    Level4 g;
    for (const std::string& problem : lintLevel(g.lv()))
        ADD_FAILURE() << problem;
    g.expectNoMisses();
}

TEST(Level4, EveryControlOfEveryViewAndPanelIsAFingertipWide) {
    Level4 g;
    // A full first page of the bar; the arrows are the runtime's own.
    for (int id = 1; id <= 5; ++id)
        g.give(id);
    // Each view before and after its clips have opened.
    int checked =
        g.expectEveryControlFingertipWide({{},
                                           {"open3", "use2", "open5", "open21", "open7", "open8",
                                            "open20", "open10", "pan1", "open6"}});
    EXPECT_GT(checked, 100);
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level4
