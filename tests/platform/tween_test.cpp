// Tweens end exactly on their targets, repeat with yoyo and pauses, and report when done.
#include "scene_fixture.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

// Starts tweens on one clip, moves the stage clock on by hand and compares the clip's properties
// and the done counters at chosen moments. Tween lengths are in seconds and clock steps in
// milliseconds, so a step of 500 is half of a 1.0 tween. Each test builds its own fixture, so no
// tween carries over.
TEST(Tween, EndsExactlyOnTheTargetAndCallsDone) {
    SceneFixture f(false);
    Clip& k = *f.scene().child("keeper");
    int done = 0;
    k.x = 60;
    f.stage.tweens().start(k, {Prop::X, -1000, 1.0, Ease::Out, false, false, 0, [&] { ++done; }});
    f.stage.advance(500);
    EXPECT_LT(k.x, 60);
    EXPECT_GT(k.x, -1000);
    EXPECT_EQ(done, 0);
    f.stage.advance(520);
    EXPECT_EQ(k.x, -1000) << "compared exactly elsewhere";
    EXPECT_EQ(done, 1);
    f.stage.advance(2000);
    EXPECT_EQ(done, 1);
}

TEST(Tween, ANewTweenOfTheSamePropertyReplacesTheOld) {
    SceneFixture f(false);
    Clip& k = *f.scene().child("keeper");
    int firstDone = 0;
    f.stage.tweens().start(
        k, {Prop::Alpha, 0, 0.7, Ease::Linear, false, false, 0, [&] { ++firstDone; }});
    f.stage.advance(200);
    // The first tween is 200 ms into its 700 when this one takes over. The 1000 ms that follow
    // outlast both, so a surviving first tween would have called its callback.
    f.stage.tweens().start(k, {.prop = Prop::Alpha, .to = 1, .seconds = 0.1});
    f.stage.advance(1000);
    EXPECT_EQ(k.alpha, 1);
    EXPECT_EQ(firstDone, 0);
}

TEST(Tween, YoyoRepeatsForeverWithAPauseBetweenRuns) {
    SceneFixture f(false);
    Clip& k = *f.scene().child("keeper");
    // One run and its pause take 700 ms. The steps below add up to 1660 ms, which is 260 ms into
    // the third run, with the scale near 0.948.
    f.stage.tweens().start(k, {.prop = Prop::ScaleX,
                               .to = 0.9,
                               .seconds = 0.5,
                               .ease = Ease::Linear,
                               .repeat = true,
                               .yoyo = true,
                               .repeatDelaySec = 0.2});
    f.stage.advance(500);
    EXPECT_DOUBLE_EQ(k.scaleX, 0.9);
    f.stage.advance(200); // the pause: stays at 0.9
    EXPECT_DOUBLE_EQ(k.scaleX, 0.9);
    f.stage.advance(500); // back to 1
    EXPECT_DOUBLE_EQ(k.scaleX, 1.0);
    f.stage.advance(100);
    EXPECT_DOUBLE_EQ(k.scaleX, 1.0);
    f.stage.advance(360);
    EXPECT_LT(k.scaleX, 1.0);
    EXPECT_TRUE(f.stage.tweens().running());
    EXPECT_TRUE(f.stage.animating());
}

} // namespace
} // namespace bh::test
