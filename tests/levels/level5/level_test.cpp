// Level 5 as a whole: the walkthrough that ctest plays, here with the lookups checked too, its
// definition against its layout, and the end of the game storing nothing of level 5.
#include "levels/level5/level5_rig.h"
#include "support/level_lint.h"

namespace bh::test::level5 {
namespace {

TEST(Level5, TheWalkthroughPlaysToTheScoreScreenAndTheMenuWithNoLookupMisses) {
    Harness h;
    ASSERT_TRUE(h.run(walkthrough()));
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

TEST(Level5, ItsDefinitionAgreesWithItsLayout) {
    Level5 g;
    for (const std::string& problem : lintLevel(g.lv()))
        ADD_FAILURE() << problem;
    g.expectNoMisses();
}

// Earlier levels' stored results stay as they were and count in the totals; level 5's count
// only for this run.
TEST(Level5, TheScoreScreenAddsLevelFiveToTheStoredResults) {
    Harness h(withStore({{"gameScore3", "40000"}, {"timeCount3", "125"}}));
    std::string script = walkthrough();
    const std::string alone = "expect text root.totaltime_mc 00:27\n"
                              "expect text root.totalscore_mc 185185";
    auto at = script.find(alone);
    ASSERT_NE(at, std::string::npos);
    script.replace(at, alone.size(),
                   "expect text root.totaltime_mc 02:32\n"
                   "expect text root.totalscore_mc 225185\n"
                   "expect service store.gameScore3 40000");
    EXPECT_TRUE(h.run(script));
}

} // namespace
} // namespace bh::test::level5
