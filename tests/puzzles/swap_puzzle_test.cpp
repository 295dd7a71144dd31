// The swap puzzle inside coinbox: its start pictures, the four pairs and their level flags,
// the solve with the clue examined, and the delayed opening of a box that may have gone.
#include "puzzle_rig.h"

namespace bh::test {
namespace {

class SwapPuzzleTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_puz1");
        h.run("wait 0");
    }
    std::string tile(int k) { return "level.coinbox.coin.g" + std::to_string(k); }
    void press(int a, int b) { h.run("tap " + tile(a) + "\ntap " + tile(b)); }
    std::vector<int> frames() {
        std::vector<int> f;
        for (int k = 1; k <= 8; ++k)
            f.push_back(frameOf(tile(k)));
        return f;
    }
    void solveAllPairs() {
        for (auto [a, b] : {std::pair{1, 6}, {6, 3}, {5, 2}, {4, 7}})
            press(a, b);
    }
};

// The first pressed tile is outlined until the second press, whether or not they swap; each
// press is heard.
TEST_F(SwapPuzzleTest, TheFirstPressedTileIsOutlinedUntilTheSecondPress) {
    const int heard = h.sound.effectCount();
    h.run("tap " + tile(6));
    EXPECT_TRUE(h.at(tile(6)).glow.has_value());
    EXPECT_EQ(h.sound.lastEffect(), "turn");
    h.run("tap " + tile(2));
    EXPECT_FALSE(h.at(tile(6)).glow.has_value());
    EXPECT_FALSE(h.at(tile(2)).glow.has_value());
    EXPECT_EQ(h.sound.effectCount(), heard + 2);
}

TEST_F(SwapPuzzleTest, PairsExchangeTheirPicturesAndSetTheirFlags) {
    const std::vector<int> start = {1, 5, 2, 6, 4, 8, 7, 3};
    EXPECT_EQ(frames(), start);
    press(1, 2); // not a pair
    EXPECT_EQ(frames(), start);
    press(3, 3); // the same tile twice
    EXPECT_EQ(frames(), start);
    EXPECT_FALSE(flag("pan1"));

    press(6, 1);
    EXPECT_EQ(frames(), (std::vector<int>{8, 5, 2, 6, 4, 1, 7, 3}));
    EXPECT_TRUE(flag("pan1"));
    press(1, 6); // back again; the flag stays
    EXPECT_EQ(frames(), start);
    EXPECT_TRUE(flag("pan1"));
    EXPECT_FALSE(flag("pan2") || flag("pan3") || flag("pan4"));
}

TEST_F(SwapPuzzleTest, TheLastTileNeverReacts) {
    EXPECT_FALSE(h.at(tile(8)).buttonMode);
    press(8, 3);
    press(3, 8);
    EXPECT_EQ(frameOf(tile(8)), 3);
    EXPECT_EQ(frameOf(tile(3)), 2);
}

TEST_F(SwapPuzzleTest, AllPairsWithTheClueOpenTheBoxAndLock) {
    level->setFlag("open25");
    solveAllPairs();
    EXPECT_EQ(shell->adverts, 1);
    std::vector<int> solved = frames();
    press(1, 6); // locked once solved: no exchange, no second advertisement
    EXPECT_EQ(frames(), solved);
    EXPECT_EQ(shell->adverts, 1);
    h.run("wait 399");
    EXPECT_FALSE(flag("open30"));
    h.run("wait 1");
    EXPECT_TRUE(flag("open30"));
    EXPECT_EQ(level->log, (std::vector<std::string>{"freefun3"}));
    EXPECT_EQ(frameOf("level.coinbox"), 3);
}

TEST_F(SwapPuzzleTest, PairsWithoutTheClueWaitForAnySecondPressAfterIt) {
    solveAllPairs();
    EXPECT_EQ(shell->adverts, 0);
    level->setFlag("open25");
    press(1, 2); // flags from before still count
    EXPECT_EQ(shell->adverts, 1);
}

TEST_F(SwapPuzzleTest, OpeningAfterTheViewChangedSkipsTheMissingOrHiddenBox) {
    level->setFlag("open25");
    solveAllPairs();
    show("bg1"); // no coinbox here
    h.run("wait 400");
    EXPECT_TRUE(flag("open30"));
    EXPECT_EQ(level->log, (std::vector<std::string>{"freefun3"}));

    // A box that is there but not shown is left alone too.
    level->setFlag("open30", false);
    show("at_puz1");
    h.run("wait 0");
    h.run("tap " + tile(1) + "\ntap " + tile(2));
    h.at("level.coinbox").visible = false;
    h.run("wait 400");
    EXPECT_TRUE(flag("open30"));
    EXPECT_EQ(frameOf("level.coinbox"), 1);
}

} // namespace
} // namespace bh::test
