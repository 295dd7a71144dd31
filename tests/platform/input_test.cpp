// Pointer input: the topmost visible object takes the tap, blockers swallow taps, clicks need
// down and up on the same object, events bubble to parents, drags follow the pointer.
#include "scene_fixture.h"

#include "platform/headless.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

using Log = std::vector<std::string>;

void listen(Clip& c, Log& log) {
    for (auto t : {PointerType::Down, PointerType::Up, PointerType::Click})
        c.on(t, "log", [&log, t](const PointerEvent& e) {
            const char* n[] = {"down", "up", "click", "over", "out", "move"};
            log.push_back(e.currentTarget->name() + "." + n[static_cast<int>(t)] + "@" +
                          e.target->name());
        });
}

TEST(Input, TopmostVisibleObjectTakesTheTapAndABlockerSwallowsIt) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Log log;
    Clip* keeper = s.child("keeper");
    listen(*keeper, log);
    ClipPtr blocker = f.stage.create("Box", &s); // added on top, over keeper
    blocker->setName("stop_mc");
    blocker->alpha = 0; // an invisible hit area still takes taps
    f.stage.pointerDown({50, 50});
    f.stage.pointerUp({50, 50});
    EXPECT_TRUE(log.empty());
    blocker->visible = false; // a hidden one does not
    f.stage.pointerDown({50, 50});
    f.stage.pointerUp({50, 50});
    EXPECT_EQ(log, (Log{"keeper.down@keeper", "keeper.up@keeper", "keeper.click@keeper"}));
    log.clear();
    keeper->mouseEnabled = false;
    f.stage.pointerDown({50, 50});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.stage.hitTest({50, 50}), nullptr);
}

TEST(Input, ClickNeedsDownAndUpOnTheSameObjectAndEventsBubble) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Log log;
    listen(*s.child("keeper"), log);
    listen(s, log);
    f.stage.pointerDown({50, 50});
    f.stage.pointerUp({250, 50}); // released over only1
    EXPECT_EQ(log, (Log{"keeper.down@keeper", "scene.down@keeper", "scene.up@only1"}));
    log.clear();
    // A parent that keeps its children's events to itself is the target.
    Clip* nest = s.child("nest");
    nest->mouseChildren = false;
    listen(*nest, log);
    Point inner = s.find("nest.kadd.ka1")->stageBounds().centre();
    f.stage.pointerDown(inner);
    EXPECT_EQ(log, (Log{"nest.down@nest", "scene.down@nest"}));
}

// A clip laid over keeper (0,0 100x100, at twice its size): does the tap at (17, 17) still
// reach keeper? Holder's only area is its child ka1, (10,10) to (30,30) at that size.
TEST(Input, ClipsThatTakeNoTapsLetThemThroughToWhatIsBelow) {
    struct Case {
        const char* what;
        const char* cls;
        bool mouseChildren, mouseEnabled;
        double scale;
        bool reachesKeeper;
    } cases[] = {
        {"children kept, clip takes taps", "Holder", false, true, 2, false},
        {"children kept, clip takes none", "Holder", false, false, 2, true},
        {"children pass, clip takes none", "Holder", true, false, 2, false},
        {"a box at full size", "Box", true, true, 2, false},
        {"a box scaled to nothing", "Box", true, true, 0, true},
    };
    for (auto& c : cases) {
        SceneFixture f(false);
        Clip& s = f.scene();
        ClipPtr over = f.stage.create(c.cls, &s);
        over->scaleX = over->scaleY = c.scale;
        over->mouseChildren = c.mouseChildren;
        over->mouseEnabled = c.mouseEnabled;
        EXPECT_EQ(f.stage.hitTest({17, 17}) == s.child("keeper"), c.reachesKeeper) << c.what;
    }
}

TEST(Input, WiringTheSameHandlerTwiceRunsItOnce) {
    SceneFixture f(false);
    Clip& k = *f.scene().child("keeper");
    int n = 0;
    for (int i = 0; i < 2; ++i)
        k.on(PointerType::Down, "hitfun", [&](const PointerEvent&) { ++n; });
    f.stage.pointerDown({50, 50});
    EXPECT_EQ(n, 1);
}

TEST(Input, DragKeepsTheCentreOnThePointerAndReleaseIsHeardAnywhere) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Clip* ball = s.find("nest.kadd.ka1");
    Clip* wall = s.child("only1"); // (200,0) 100x100
    int released = 0;
    f.stage.onStagePointer(s.ownerId(), PointerType::Up, [&](Point) { ++released; });
    f.stage.pointerDown(ball->stageBounds().centre());
    ball->startDrag(true);
    f.stage.pointerMove({150, 50});
    // nest (600,100) x2 and kadd (10,10): the ball's origin sits under the pointer.
    EXPECT_DOUBLE_EQ(ball->localToStage({0, 0}).x, 150);
    EXPECT_DOUBLE_EQ(ball->localToStage({0, 0}).y, 50);
    EXPECT_FALSE(ball->hitTestObject(*wall));
    f.stage.pointerMove({195, 50});
    EXPECT_TRUE(ball->hitTestObject(*wall));
    f.stage.pointerUp({1000, 700}); // far from the ball: still heard
    EXPECT_EQ(released, 1);
    ball->stopDrag();
    f.stage.pointerMove({10, 10});
    EXPECT_DOUBLE_EQ(ball->localToStage({0, 0}).x, 1000) << "stays where it was released";
}

// Hover: a clip hears "over" when the pointer comes onto it and "out" when it leaves (onto
// another clip, a blocker laid over it, or nothing), once each, bubbling to its parents like
// any pointer event; a press that arrives without a move hovers first. Keeper is (0,0) 100x100,
// only1 (200,0) 100x100, ka1 (630,130) 20x20 inside nest; only1 is gone on the scene's frame 2.
TEST(Input, OverAndOutWhenThePointerComesAndGoes) {
    enum Do { Move, Down, Block, Frame2 };
    struct Step {
        Do what;
        Point p;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Log log;
    } cases[] = {
        {"onto a clip, about on it, and off onto nothing",
         {{Move, {50, 50}}, {Move, {60, 60}}, {Move, {150, 50}}},
         {"keeper.over@keeper", "scene.over@keeper", "keeper.out@keeper", "scene.out@keeper"}},
        {"straight from one clip to the next: out first",
         {{Move, {50, 50}}, {Move, {250, 50}}},
         {"keeper.over@keeper", "scene.over@keeper", "keeper.out@keeper", "scene.out@keeper",
          "only1.over@only1", "scene.over@only1"}},
        {"onto a clip deep inside: every parent hears it",
         {{Move, {640, 140}}, {Move, {700, 300}}},
         {"ka1.over@ka1", "nest.over@ka1", "scene.over@ka1", "ka1.out@ka1", "nest.out@ka1",
          "scene.out@ka1"}},
        {"a press with no move before it",
         {{Down, {50, 50}}},
         {"keeper.over@keeper", "scene.over@keeper", "keeper.down@keeper", "scene.down@keeper"}},
        {"a blocker laid over the hovered clip takes the hover at the next move",
         {{Move, {50, 50}}, {Block, {}}, {Move, {51, 51}}},
         {"keeper.over@keeper", "scene.over@keeper", "keeper.out@keeper", "scene.out@keeper",
          "scene.over@stop_mc"}},
        {"a hovered clip that is gone hears nothing more",
         {{Move, {250, 50}}, {Frame2, {}}, {Move, {260, 50}}},
         {"only1.over@only1", "scene.over@only1"}},
    };
    for (auto& c : cases) {
        SceneFixture f(false);
        Clip& s = f.scene();
        Log log;
        for (Clip* clip :
             {&s, s.child("keeper"), s.child("only1"), s.child("nest"), s.find("nest.kadd.ka1")}) {
            for (auto t : {PointerType::Over, PointerType::Out, PointerType::Down})
                clip->on(t, "log", [&log, t](const PointerEvent& e) {
                    const char* n = t == PointerType::Over  ? "over"
                                    : t == PointerType::Out ? "out"
                                                            : "down";
                    log.push_back(e.currentTarget->name() + "." + n + "@" + e.target->name());
                });
        }
        for (auto& st : c.steps) {
            if (st.what == Move) f.stage.pointerMove(st.p);
            if (st.what == Down) f.stage.pointerDown(st.p);
            if (st.what == Block) f.stage.create("Box", &s)->setName("stop_mc");
            if (st.what == Frame2) s.gotoAndStop(2);
        }
        EXPECT_EQ(log, c.log) << c.what;
    }
}

// The press tests what is under the pointer after the over it brings has been handled.
TEST(Input, AnOverThatMovesItsClipAwayLetsThePressFallThrough) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Log log;
    Clip* keeper = s.child("keeper");
    listen(*keeper, log);
    keeper->on(PointerType::Over, "away", [keeper](const PointerEvent&) { keeper->x = 1000; });
    f.stage.pointerDown({50, 50});
    f.stage.pointerUp({50, 50});
    EXPECT_TRUE(log.empty()) << log.size() << " events, the first " << (log.empty() ? "" : log[0]);
    f.stage.pointerDown({1050, 50});
    EXPECT_EQ(log, (Log{"keeper.down@keeper"}));
}

TEST(Input, BackKeyClosesTheAppUnlessAListenerCancelsIt) {
    Stage st;
    HeadlessLifecycle life;
    st.services().lifecycle = &life;
    auto owner = st.newOwnerId();
    int h = st.onKey(owner, [](KeyEvent& e) {
        if (e.key == Key::Back) e.preventDefault();
    });
    st.key(Key::Back);
    EXPECT_FALSE(life.exited());
    st.removeListener(h);
    st.key(Key::Back);
    EXPECT_TRUE(life.exited());
}

} // namespace
} // namespace bh::test
