// Level 3 as a whole: the walkthrough that ctest plays, here with the lookups checked too, and
// the unlock it saves for a player who had reached level 3.
#include "levels/level3/level3_rig.h"
#include "support/level_lint.h"

namespace bh::test::level3 {
namespace {

TEST(Level3, TheWalkthroughPlaysToTheLevelSelectWithNoLookupMisses) {
    Harness h;
    ASSERT_TRUE(h.run(walkthrough()));
    for (auto& m : h.stage.misses())
        ADD_FAILURE() << "lookup miss: " << m;
}

TEST(Level3, CompletingItWithThreeLevelsUnlockedUnlocksTheFourth) {
    Level3 g(StoreValues{{"selectCnt", "3"}});
    std::string body = walkthroughInLevel();
    const std::string fresh = "expect service store.selectCnt 5";
    auto at = body.find(fresh);
    ASSERT_NE(at, std::string::npos);
    body.replace(at, fresh.size(), "expect service store.selectCnt 4");
    ASSERT_TRUE(g.run(body));
    g.run("expect frame root.coml.comlevel.levl4 2");
}

TEST(Level3, ItsDefinitionAgreesWithItsLayout) {
    Level3 g;
    for (const std::string& problem : lintLevel(g.lv()))
        ADD_FAILURE() << problem;
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level3
