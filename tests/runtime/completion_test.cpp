// The completion sequence: the end clip's steps, then score and save, the banner's two slides
// and the screen change, with the timing the player sees.
#include "runtime/fixture_level.h"

#include <algorithm>

namespace bh::test {
namespace {

bool called(const FakeShell& s, const std::string& what) {
    return std::find(s.calls.begin(), s.calls.end(), what) != s.calls.end();
}

// Fetches item 12 from "zoom3", uses it on the gate in "zoom4" and waits for the gate's last
// step (frame 6): 1600 ms of steps.
void openTheGate(FixtureRun& f) {
    f.run(std::string(kOpenTheGate) + R"(
expect frame level.gate 2
expect visible level.stop_mc true
expect visible level.back_btn false
wait 1600
expect frame level.gate 6
expect visible root.options false
)");
}

TEST(Completion, TheBannerComesAt400msLeavesAt2200msAndTheScreenChangesAt3200ms) {
    FixtureRun f;
    openTheGate(f);
    f.run("wait 399\nexpect y level.levelCompleted -326");
    EXPECT_FALSE(called(*f.shell, "score3"));
    f.run("wait 1");
    // Scored and saved at once, long before the banner has left.
    std::vector<std::string> tail(f.shell->calls.end() - 3, f.shell->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop3", "score3", "inc"}));
    f.run(R"(
wait 1000
expect x level.levelCompleted 563
expect y level.levelCompleted 331
wait 799
expect y level.levelCompleted 331
wait 21
)");
    EXPECT_LT(f.level->child("levelCompleted")->y, 331);
    f.run("wait 979");
    EXPECT_FALSE(called(*f.shell, "screen levelpage"));
    f.run("wait 1\nexpect y level.levelCompleted -326");
    EXPECT_EQ(f.shell->calls.back(), "screen levelpage");
    // The input blocker stayed on through the whole ending.
    f.run("expect visible level.stop_mc true");
}

TEST(Completion, TheSequenceRunsOncePerVisit) {
    FixtureRun f;
    f.level->endStep();
    f.level->endStep();
    f.run("wait 3000");
    EXPECT_EQ(std::count(f.shell->calls.begin(), f.shell->calls.end(), "score3"), 1);
    EXPECT_EQ(std::count(f.shell->calls.begin(), f.shell->calls.end(), "screen levelpage"), 1);
}

TEST(Completion, TheLastLevelLeadsToTheEscapeScreenWithoutSaving) {
    LevelConfig c = fixtureConfig();
    c.savesProgress = false;
    c.exitScreen = "escapepage";
    FixtureRun f(c);
    f.level->endStep();
    f.run("wait 2800");
    EXPECT_TRUE(called(*f.shell, "score3"));
    EXPECT_FALSE(called(*f.shell, "inc"));
    EXPECT_EQ(f.shell->calls.back(), "screen escapepage");
}

} // namespace
} // namespace bh::test
