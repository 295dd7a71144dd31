// Timers on the virtual clock: order, the order of work within one tick, intervals, cancelling
// with their owner, and delays that outlive the clip they were started for.
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace bh::test {
namespace {

using Log = std::vector<std::string>;

TEST(Clock, TimersFireInDueOrderThenCreationOrder) {
    Stage st;
    Log log;
    Clock& c = st.clock();
    c.setTimeout(1, 30, [&] { log.push_back("a30"); });
    c.setTimeout(1, 10, [&] { log.push_back("b10"); });
    c.setTimeout(1, 30, [&] { log.push_back("c30"); });
    c.setTimeout(1, 10, [&] {
        log.push_back("d10");
        c.setTimeout(1, 0, [&] { log.push_back("e10+0"); }); // due now: runs before the 30s
    });
    st.advance(29);
    EXPECT_EQ(log, (Log{"b10", "d10", "e10+0"}));
    st.advance(1);
    EXPECT_EQ(log, (Log{"b10", "d10", "e10+0", "a30", "c30"}));
    EXPECT_EQ(c.now(), 30);
}

// One tick at time T: first the timers due by T, then the frame work in a fixed order
// (tweens, then playing clips, then tick listeners), each seeing what the one before did; a
// delay of 0 started during the tick runs before the next tick. Every entry records the tween's
// x and the playing clip's frame at that moment.
TEST(Clock, OneTickRunsDueTimersThenTweensThenPlayingClipsThenTickListeners) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Clip& slider = *s.child("only1"); // at x 200
    Clip& player = *s.child("keeper");
    Log log;
    auto note = [&](const std::string& what) {
        log.push_back(what + " x=" + std::to_string(static_cast<int>(slider.x)) +
                      " f=" + std::to_string(player.currentFrame()));
    };
    Clock& c = f.stage.clock();
    TweenDef slide{.prop = Prop::X, .to = 300, .seconds = 0.04, .ease = Ease::Linear};
    slide.done = [&] { note("tween done"); };
    f.stage.tweens().start(slider, slide);
    player.addFrameScript(2, [&] {
        note("frame 2");
        c.setTimeout(s.ownerId(), 0, [&] { note("delay 0 from frame 2"); });
    });
    player.addFrameScript(3, [&] { note("frame 3"); });
    player.play();
    c.setTimeout(s.ownerId(), 20, [&] { note("timer 20"); });
    c.setTimeout(s.ownerId(), 30, [&] { note("timer 30"); });
    c.onTick(s.ownerId(), [&] { note("tick " + std::to_string(c.now())); });
    f.stage.advance(40);
    EXPECT_EQ(log, (Log{"timer 20 x=200 f=1", "frame 2 x=250 f=2", "tick 20 x=250 f=2",
                        "delay 0 from frame 2 x=250 f=2", "timer 30 x=250 f=2",
                        "tween done x=300 f=2", "frame 3 x=300 f=3", "tick 40 x=300 f=3"}));
}

TEST(Clock, IntervalsRepeatUntilClearedAndHandlesAreDistinct) {
    Stage st;
    int n = 0;
    int h = st.clock().setInterval(1, 1000, [&] { ++n; });
    int other = st.clock().setTimeout(1, 5000, [] {});
    EXPECT_NE(h, other);
    EXPECT_GT(h, 0);
    st.advance(3500);
    EXPECT_EQ(n, 3);
    st.clock().clear(h);
    st.clock().clear(h);     // twice is harmless
    st.clock().clear(98765); // and so is a handle never given out
    st.advance(5000);
    EXPECT_EQ(n, 3);
    // An interval may clear itself from inside.
    int self = 0, m = 0;
    self = st.clock().setInterval(1, 100, [&] {
        if (++m == 2) st.clock().clear(self);
    });
    st.advance(1000);
    EXPECT_EQ(m, 2);
}

TEST(Clock, DiscardingAnOwnerCancelsItsTimersTweensAndListeners) {
    SceneFixture f(false);
    Clip& s = f.scene();
    s.gotoAndStop(2);
    Clip* from2 = s.child("from2");
    int fired = 0, keys = 0;
    f.stage.clock().setTimeout(from2->ownerId(), 100, [&] { ++fired; });
    f.stage.clock().setInterval(from2->ownerId(), 50, [&] { ++fired; });
    f.stage.onKey(from2->ownerId(), [&](KeyEvent&) { ++keys; });
    f.stage.tweens().start(*from2, {.prop = Prop::X, .to = 999, .seconds = 1.0});
    s.gotoAndStop(1); // from2's span ends: it is discarded
    f.stage.advance(2000);
    f.stage.key(Key::Other);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(keys, 0);
    EXPECT_FALSE(f.stage.tweens().running());
}

TEST(Clock, ADelayWhoseClipLeftStillRunsButTheClipShowsNothing) {
    SceneFixture f(false);
    Clip& s = f.scene();
    s.gotoAndStop(2);
    ClipWeak gone = s.child("from2")->self();
    ClipPtr held = s.child("from2")->self();
    bool ran = false;
    // Owned by the scene (as a level owns its scene clips' steps), so it outlives from2.
    f.stage.clock().setTimeout(s.ownerId(), 400, [&, gone] {
        ran = true;
        s.setFlag("open1");
        if (auto c = gone.lock()) c->gotoAndStop(3); // detached: changes nothing, no crash
    });
    s.gotoAndStop(1);
    f.stage.advance(400);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(s.flag("open1"));
    EXPECT_EQ(held->currentFrame(), 1);
    EXPECT_FALSE(held->onStage());
}

// Game code may keep a clip alive only through a timer, a tween's call when done or a stage
// listener. When the stage goes, those clips go last and cancel their own timers through a
// stage that must still be whole (AddressSanitizer catches it otherwise).
TEST(Clock, TheStageMayGoWhileTimersTweensAndListenersHoldClips) {
    auto st = std::make_unique<Stage>();
    st->library().loadText(R"({"classes": {"K": {"bounds": [0, 0, 10, 10]}}})");
    for (int i = 0; i < 8; ++i) {
        ClipPtr k = st->create("K", &st->root());
        OwnerId other = st->newOwnerId();
        st->clock().setTimeout(other, 100 + i, [k] {});
        st->clock().setInterval(other, 50, [k] {});
        st->tweens().start(*k, {.prop = Prop::X, .to = 5, .done = [k] {}});
        st->onKey(other, [k](KeyEvent&) {});
        if (i % 2) st->root().removeChild(k.get());
    }
    st.reset();
}

TEST(Random, SameSeedSameSequenceAndRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace bh::test
