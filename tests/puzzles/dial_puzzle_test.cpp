// The five dial puzzles driven through taps: solving, the precondition flag, the lock after
// solving, the wrap from the last picture and the result that outlives the puzzle's view.
#include "puzzle_rig.h"

namespace bh::test {
namespace {

struct DialCase {
    const char* cls;
    const char* instance;
    int frames;
    std::vector<int> target;
    const char* precondition;
    const char* result;
    const char* freefun; // "" for none
    const char* view;
};

const std::vector<DialCase> kDials = {
    {"puz2", "puzzle2", 3, {3, 2, 1}, "open1", "open2", "", "zoom16"},
    {"puz3", "puz", 10, {6, 2, 4, 3}, "open16", "open10", "freefun2", "zoom23"},
    {"puz4", "puz", 3, {1, 3, 2}, "open11", "open12", "freefun1", "zoom27"},
    {"symbol", "puz", 9, {3, 9, 5, 1, 8, 6, 2, 7, 4}, "open4", "open5", "freefun1", "zoom5"},
    {"puzzle1", "puz", 3, {1, 2, 3}, "open6", "open7", "freefun1", "zoom3"},
};

class DialPuzzleTest : public PuzzleTest, public ::testing::WithParamInterface<DialCase> {
  protected:
    std::string dial(int k) const {
        return std::string("level.") + GetParam().instance + ".g" + std::to_string(k);
    }
    void open() {
        show(std::string("at_") + GetParam().cls);
        h.run("wait 100");
    }
    void press(int k, int times = 1) {
        for (int i = 0; i < times; ++i)
            h.run("tap " + dial(k));
    }
    // Turns every dial from its placed frame 1 to the target.
    void setTarget() {
        const auto& t = GetParam().target;
        for (std::size_t k = 0; k < t.size(); ++k)
            press(static_cast<int>(k) + 1, t[k] - 1);
    }
};

TEST_P(DialPuzzleTest, RightCombinationWithTheFlagSolvesLocksAndLeadsOn) {
    const DialCase& c = GetParam();
    open();
    level->setFlag(c.precondition);
    setTarget();
    EXPECT_EQ(shell->adverts, 1);
    // Locked: no dial turns any more, and no hand cursor is offered.
    press(1);
    EXPECT_EQ(frameOf(dial(1)), c.target[0]);
    EXPECT_FALSE(h.at(dial(1)).buttonMode);
    EXPECT_EQ(shell->adverts, 1);

    h.run("wait 299");
    EXPECT_FALSE(flag(c.result));
    h.run("wait 1");
    EXPECT_TRUE(flag(c.result));
    EXPECT_EQ(level->currentLabel(), c.view);
    std::vector<std::string> want;
    if (*c.freefun) want.push_back(c.freefun);
    EXPECT_EQ(level->log, want);
}

TEST_P(DialPuzzleTest, RightCombinationWaitsForTheFlagUntilALaterTurn) {
    const DialCase& c = GetParam();
    open();
    setTarget();
    h.run("wait 1000");
    EXPECT_EQ(shell->adverts, 0);
    EXPECT_FALSE(flag(c.result));
    EXPECT_TRUE(h.at(dial(1)).buttonMode);

    level->setFlag(c.precondition);
    // A full turn of one dial leaves the combination right again only on its last press.
    press(1, c.frames - 1);
    EXPECT_EQ(shell->adverts, 0);
    press(1);
    EXPECT_EQ(frameOf(dial(1)), c.target[0]);
    EXPECT_EQ(shell->adverts, 1);
    h.run("wait 300");
    EXPECT_TRUE(flag(c.result));
}

TEST_P(DialPuzzleTest, LastPictureWrapsToTheFirstAndEarlyPressesDoNothing) {
    const DialCase& c = GetParam();
    show(std::string("at_") + c.cls);
    h.run("wait 99");
    press(1);
    EXPECT_EQ(frameOf(dial(1)), 1) << "a press during the start delay turns nothing";
    h.run("wait 1");
    EXPECT_EQ(h.at(dial(1)).totalFrames(), c.frames);
    press(1, c.frames - 1);
    EXPECT_EQ(frameOf(dial(1)), c.frames);
    press(1);
    EXPECT_EQ(frameOf(dial(1)), 1);
}

TEST_P(DialPuzzleTest, ResultStillHappensAfterTheViewWasLeft) {
    const DialCase& c = GetParam();
    open();
    level->setFlag(c.precondition);
    setTarget();
    show("bg1"); // the player leaves before the 300 ms are up
    h.run("wait 300");
    EXPECT_TRUE(flag(c.result));
    EXPECT_EQ(level->currentLabel(), c.view);
    EXPECT_EQ(level->log.size(), *c.freefun ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(AllDials, DialPuzzleTest, ::testing::ValuesIn(kDials),
                         [](const auto& info) { return std::string(info.param.cls); });

} // namespace
} // namespace bh::test
