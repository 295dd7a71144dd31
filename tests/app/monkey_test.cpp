// The random player: a seed replays exactly, the lines it played replay the same game through
// the driver, it never presses the close dialog's yes, and it enters the level it is given.
#include "app/invariants.h"
#include "app/monkey.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bh::test {
namespace {

std::string play(std::uint64_t seed, int inputs, int level = 3) {
    HarnessOptions o;
    o.seed = seed;
    Harness h(o);
    Monkey m(h.stage, seed, level);
    std::string lines;
    for (int i = 0; i < inputs; ++i)
        lines += m.step() + "\n";
    return lines + h.driver.dump();
}

TEST(Monkey, ASeedReplaysExactly) {
    std::string a = play(11, 1500), b = play(11, 1500), c = play(12, 1500);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(Monkey, ItsLinesReplayTheGameThroughTheDriver) {
    HarnessOptions o;
    o.seed = 5;
    Harness played(o), replayed(o);
    Monkey m(played.stage, 5, 4);
    std::string script;
    for (int i = 0; i < 1500; ++i)
        script += m.step() + "\n";
    Invariants inv(replayed.stage);
    replayed.driver.afterInput = [&] {
        if (auto b = inv.check()) throw DriverError(*b);
    };
    ASSERT_TRUE(replayed.run(script));
    EXPECT_EQ(played.driver.dump(), replayed.driver.dump());
    EXPECT_GT(m.levelsEntered()[4], 0);
}

TEST(Monkey, NeverPressesTheCloseDialogsYesAndEntersOnlyItsLevel) {
    for (int level : {1, 3}) {
        Harness h;
        Monkey m(h.stage, 3, level);
        for (int i = 0; i < 3000; ++i) {
            std::string line = m.step();
            ASSERT_FALSE(h.lifecycle.exited()) << "after " << line;
        }
        EXPECT_EQ(m.levelsEntered().size(), 1u);
        EXPECT_GT(m.levelsEntered()[level], 0);
        EXPECT_GT(m.viewsSeen().size(), 3u);
    }
}

} // namespace
} // namespace bh::test
