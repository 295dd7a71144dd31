// Corner marks and twinkles on the spots of a view: they stay while a spot leads to a view not
// yet seen or to an item still to take, and go once everything behind the spot is done.
#include "support/level_rig.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

bool marked(LevelRig& g, const std::string& spot) {
    Clip* s = g.level().tryChild(spot);
    return s && s->tryChild("twinkle") && s->tryChild("mark_tl") && s->tryChild("mark_br");
}

TEST(SpotMarks, ASpotLosesItsMarksOnceWhatItLeadsToIsSeenAndTaken) {
    LevelRig g(3);
    for (int n = 1; n <= 13; ++n)
        EXPECT_TRUE(marked(g, "hit" + std::to_string(n))) << "hit" << n << " at the start";
    // The letter's close-up, seen and emptied: its spot is plain from then on.
    ASSERT_TRUE(g.run("tap level.hit1\ntap level.thing1\ntap level.back_btn\n"));
    EXPECT_FALSE(marked(g, "hit1"));
    // Seen but not emptied: the coin is still there, so the spot keeps its marks.
    ASSERT_TRUE(g.run("tap level.hit2\ntap level.back_btn\n"));
    EXPECT_TRUE(marked(g, "hit2"));
    // The shelf is seen, but its two lower views are not: the shelf's spot leads on to news.
    ASSERT_TRUE(g.run("tap level.hit4\n"));
    EXPECT_TRUE(marked(g, "zs1"));
    EXPECT_TRUE(marked(g, "zs2"));
    ASSERT_TRUE(g.run("tap level.back_btn\n"));
    EXPECT_TRUE(marked(g, "hit4"));
    // The marks take no taps of their own: the spot under them still leads on.
    ASSERT_TRUE(g.run("tap level.hit4\ntap level.zs1\nexpect label level zoom6\n"
                      "tap level.thing4\ntap level.thing5\ntap level.thing6\ntap level.back_btn\n"
                      "tap level.hit4\n"));
    EXPECT_FALSE(marked(g, "zs1"));
    EXPECT_TRUE(marked(g, "zs2"));
    // A hidden spot (the open door leads on itself) carries nothing worth showing.
    g.set({"open21"});
    g.show("bg1");
    EXPECT_FALSE(g.level().child("hit13")->visible);
    g.expectNoMisses();
}

TEST(SpotMarks, AnItemAScenePutOnOfferMarksTheWayBackToIt) {
    LevelRig g(3);
    // The dial box's view, seen: nothing new there until its puzzle has opened it.
    ASSERT_TRUE(g.run("tap level.hit13\ntap level.back_btn\n"));
    EXPECT_FALSE(marked(g, "hit13"));
    // The box in the hall offers its coin once the swap puzzle has opened it; seen there and
    // left, the way back to it is marked until the coin is taken.
    g.set({"br1", "br2", "br3", "br4", "br5", "br6", "br7", "br8", "open30"});
    ASSERT_TRUE(g.run("tap level.hit8\nexpect frame level.coinbox 3\ntap level.back_btn\n"));
    EXPECT_TRUE(marked(g, "hit8"));
    ASSERT_TRUE(g.run("tap level.hit8\ntap level.coinbox.thing12\ntap level.back_btn\n"));
    EXPECT_FALSE(marked(g, "hit8"));
}

} // namespace
} // namespace bh::test
