// The level definition lint finds what a level's config gets wrong about its layout.
#include "runtime/fixture_level.h"
#include "support/level_lint.h"

namespace bh::test {
namespace {

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const std::string& p : problems)
        if (p.find(what) != std::string::npos) return true;
    return false;
}

TEST(LevelLint, TheFixtureLevelAgreesWithItsLayout) {
    FixtureRun f;
    EXPECT_EQ(lintLevel(*f.level), std::vector<std::string>{});
}

TEST(LevelLint, FindsEachKindOfMismatch) {
    LevelConfig c = fixtureConfig();
    c.views["zoom9"] = ViewDef{};                             // no such label
    c.views["zoom4"].useHotspots.push_back("gate.hitstobj7"); // no such child
    c.views["zoom1"].hotspots.push_back(9);
    c.tables["bg1array"].push_back("zoom42");
    c.rules.push_back({{1}, {1}, {setFlags({"x"})}, allOf({"neverSet"})});
    c.panels.push_back({.item = 2, .number = 3});
    FixtureRun f(c);
    std::vector<std::string> problems = lintLevel(*f.level);
    for (const char* what :
         {"view zoom9", "gate.hitstobj7", "hit9", "zoom42", "neverSet", "panel3"})
        EXPECT_TRUE(mentions(problems, what)) << what;
    f.h.stage.clearMisses(); // the lint looked for what is not there
}

} // namespace
} // namespace bh::test
