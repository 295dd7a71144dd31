// A swap is seen: the two pictures slide past each other into their new tiles, while the puzzle
// counts the swap at once and the tiles keep taking presses during the slide.
#include "puzzle_rig.h"

namespace bh::test {
namespace {

class SwapSlideTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_puz1");
        h.run("wait 0");
    }
    std::string tile(int k) { return "level.coinbox.coin.g" + std::to_string(k); }
};

TEST_F(SwapSlideTest, SwappedPicturesSlideFromEachOthersPlaceAndEndAtHome) {
    Clip& a = h.at(tile(1));
    Clip& b = h.at(tile(6));
    const Point homeA{a.x, a.y}, homeB{b.x, b.y};
    ASSERT_NE(homeA.x, homeB.x);
    const int aFrame = a.currentFrame(), bFrame = b.currentFrame();
    h.run("tap " + tile(1) + "\ntap " + tile(6) + "\nwait 100");
    EXPECT_EQ(a.currentFrame(), bFrame); // counted at once
    EXPECT_EQ(b.currentFrame(), aFrame);
    // Mid-way each picture is between the two places.
    EXPECT_GT(std::abs(a.x - homeA.x), 1);
    EXPECT_LT(std::min(homeA.x, homeB.x), a.x);
    EXPECT_GT(std::max(homeA.x, homeB.x), a.x);
    // A press during the slide is taken: the tile is outlined as the first of the next pair.
    h.run("tap " + tile(6));
    EXPECT_TRUE(b.glow.has_value());
    h.run("wait 300");
    EXPECT_DOUBLE_EQ(a.x, homeA.x);
    EXPECT_DOUBLE_EQ(a.y, homeA.y);
    EXPECT_DOUBLE_EQ(b.x, homeB.x);
    EXPECT_DOUBLE_EQ(b.y, homeB.y);
}

} // namespace
} // namespace bh::test
