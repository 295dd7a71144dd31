// The memory match inside the stone, on a seeded deal: the faces shown for a moment, six pairs
// in a row to solve, a miss turning everything face down, and presses while cards turn back.
#include "puzzle_rig.h"

#include "puzzles/memory_match.h"

#include <map>

namespace bh::test {
namespace {

class MemoryMatchTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_match");
        h.at("level.stone").gotoAndStop(2); // the stone once item 9 is used on it
    }
    std::string card(int n) { return "level.stone.puz.puz.s" + std::to_string(n); }
    void press(int n) { h.run("tap " + card(n)); }
    MemoryMatch& puzzle() { return *h.at("level.stone.puz").as<MemoryMatch>(); }
    // The deal as the player sees it during the moment the faces are up.
    std::map<int, std::vector<int>> peek() {
        h.run("wait 500");
        std::map<int, std::vector<int>> byFace;
        for (int n = 1; n <= 12; ++n)
            byFace[frameOf(card(n))].push_back(n);
        h.run("wait 300");
        return byFace;
    }
    int facesDown() {
        int n = 0;
        for (int k = 1; k <= 12; ++k)
            n += frameOf(card(k)) == 7;
        return n;
    }
};

TEST_F(MemoryMatchTest, DealShowsEachFaceOnTwoCardsForAMoment) {
    EXPECT_EQ(facesDown(), 12) << "face down until the deal";
    auto byFace = peek();
    ASSERT_EQ(byFace.size(), 6u);
    for (auto& [face, cards] : byFace) {
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
        EXPECT_EQ(cards.size(), 2u) << "face " << face;
        for (int c : cards)
            EXPECT_EQ(h.field(card(c) + ".prob"), Value{std::int64_t{face}});
    }
    EXPECT_EQ(facesDown(), 12);
}

TEST_F(MemoryMatchTest, SixPairsInARowSolveIt) {
    auto byFace = peek();
    for (auto& [face, cards] : byFace) {
        press(cards[0]);
        press(cards[1]);
        EXPECT_TRUE(h.at(card(cards[1])).glow.has_value());
        EXPECT_FALSE(h.at(card(cards[1])).buttonMode);
    }
    EXPECT_EQ(puzzle().pairsInARow(), 6);
    h.run("wait 299");
    EXPECT_FALSE(flag("ph11"));
    h.run("wait 1");
    EXPECT_TRUE(flag("ph11"));
    EXPECT_EQ(frameOf("level.stone"), 3);
    EXPECT_EQ(shell->adverts, 1);
}

// After five pairs only the sixth pair is left face down, so four pairs are the most a miss can
// follow; it turns all twelve face down, found pairs too, and keeps the deal.
TEST_F(MemoryMatchTest, AMissAfterFourPairsTurnsEverythingFaceDownAndKeepsTheDeal) {
    auto byFace = peek();
    std::vector<std::vector<int>> pairs;
    for (auto& [face, cards] : byFace)
        pairs.push_back(cards);
    for (int p = 0; p < 4; ++p) {
        press(pairs[p][0]);
        press(pairs[p][1]);
    }
    EXPECT_EQ(puzzle().pairsInARow(), 4);
    press(pairs[4][0]);
    press(pairs[5][0]);
    EXPECT_EQ(puzzle().pairsInARow(), 0);
    EXPECT_EQ(facesDown(), 2);
    h.run("wait 99");
    EXPECT_EQ(facesDown(), 2);
    h.run("wait 1");
    EXPECT_EQ(facesDown(), 12);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_FALSE(h.at(card(n)).glow.has_value());
        EXPECT_TRUE(h.at(card(n)).buttonMode);
    }
    // the same faces on the same cards: the pairs seen before solve it now
    for (auto& cards : pairs) {
        press(cards[0]);
        press(cards[1]);
    }
    h.run("wait 300");
    EXPECT_TRUE(flag("ph11"));
}

// A card pressed while the others turn face down goes face down with them and is forgotten:
// the next press starts a new pair instead of being matched against a hidden card.
TEST_F(MemoryMatchTest, CardsPressedWhileTheOthersTurnBackAreForgotten) {
    auto byFace = peek();
    std::vector<std::vector<int>> pairs;
    for (auto& [face, cards] : byFace)
        pairs.push_back(cards);
    press(pairs[0][0]);
    press(pairs[1][0]); // a miss
    press(pairs[2][0]); // within the 100 ms
    h.run("wait 100");
    EXPECT_EQ(frameOf(card(pairs[2][0])), 7);
    press(pairs[3][0]);
    press(pairs[3][1]);
    EXPECT_EQ(puzzle().pairsInARow(), 1);
    EXPECT_TRUE(h.at(card(pairs[3][1])).glow.has_value());
}

TEST_F(MemoryMatchTest, ACardPressedWhileTheFacesShowIsForgottenWhenTheyTurn) {
    h.run("wait 500");
    int x = 1;
    int face = frameOf(card(x));
    press(x);
    h.run("wait 300");
    EXPECT_EQ(frameOf(card(x)), 7);
    press(x); // takes presses again
    EXPECT_EQ(frameOf(card(x)), face);
}

TEST_F(MemoryMatchTest, SolvedAfterTheStoneWasLeftStillSetsItsFlag) {
    auto byFace = peek();
    for (auto& [face, cards] : byFace) {
        press(cards[0]);
        press(cards[1]);
    }
    show("bg1");
    h.run("wait 300");
    EXPECT_TRUE(flag("ph11"));
    EXPECT_EQ(shell->adverts, 1);
}

} // namespace
} // namespace bh::test
