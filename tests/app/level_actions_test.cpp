// When an action has come to rest: a clip playing toward a frame that stops it is still moving
// (a state taken before it stops is a moment, not a state, and the same action from an alike
// state would seem to lead elsewhere), while one that loops for good must not keep the level
// from rest.
#include "app/level_actions.h"
#include "support/level_rig.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

TEST(Settle, WaitsForAClipPlayingToItsStopButNotForOneThatLoops) {
    for (bool loops : {false, true}) {
        SCOPED_TRACE(loops ? "a hand that loops for good"
                           : "the hand of the hall's chest reaching out");
        LevelRig g(1);
        ASSERT_TRUE(g.run("tap level.boox.lock"));
        Clip& hand = g.at("level.boox.hand");
        ASSERT_TRUE(hand.isPlaying());
        if (loops)
            for (int f = 1; f <= hand.totalFrames(); ++f)
                hand.addFrameScript(f, [] {});
        TimeMs spent = 0;
        ASSERT_TRUE(settle(g.h.stage, 60000, spent));
        if (loops) {
            EXPECT_TRUE(hand.isPlaying());
            EXPECT_LE(spent, (hand.totalFrames() + 2) * Clock::kTickMs);
        } else {
            EXPECT_FALSE(hand.isPlaying());
            EXPECT_EQ(hand.currentFrame(), 20);
        }
    }
}

} // namespace
} // namespace bh::test
