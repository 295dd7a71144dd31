// The timeline: arrival order, children that live on spans of frames, nested jumps, lookups.
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace bh::test {
namespace {

using Log = std::vector<std::string>;

TEST(Timeline, NewChildrenArriveBeforeTheParentsScript) {
    SceneFixture f;
    f.scene();
    EXPECT_EQ(f.log, (Log{"keeper:1", "only1:1", "scene:1"}));
    f.log.clear();
    f.scene().gotoAndStop("two");
    // only1 leaves, from2 is created and arrives on its frame 1, then the scene's script runs.
    EXPECT_EQ(f.log, (Log{"from2:1", "scene:2"}));
    EXPECT_EQ(f.scene().tryChild("only1"), nullptr);
}

TEST(Timeline, ChildrenSpanningBothFramesKeepTheirStateOthersStartFresh) {
    SceneFixture f;
    Clip& s = f.scene();
    s.child("keeper")->gotoAndStop(3);
    s.child("keeper")->x = 55;
    s.gotoAndStop(2);
    s.child("from2")->gotoAndStop(3);
    s.gotoAndStop(1);
    s.gotoAndStop(3);
    EXPECT_EQ(s.child("keeper")->currentFrame(), 3);
    EXPECT_EQ(s.child("keeper")->x, 55);
    EXPECT_EQ(s.child("from2")->currentFrame(), 1) << "re-created on entering its span again";
    // Layout order is kept: from2 sits between keeper and nest.
    ASSERT_EQ(s.children().size(), 3u);
    EXPECT_EQ(s.children()[1]->name(), "from2");
}

TEST(Timeline, ScriptMaySendAChildElsewhereAndAJumpInsideAScriptRunsAtOnce) {
    SceneFixture f;
    Clip& s = f.scene();
    s.addFrameScript(2, [&] {
        f.log.push_back("script2");
        s.child("from2")->gotoAndStop(2);
        s.gotoAndStop(3); // runs frame 3 now, nested
        f.log.push_back("after jump, frame " + std::to_string(s.currentFrame()));
    });
    s.addFrameScript(3, [&] { f.log.push_back("script3"); });
    f.log.clear();
    s.gotoAndStop(2);
    EXPECT_EQ(f.log, (Log{"from2:1", "script2", "from2:2", "script3", "after jump, frame 3"}));
}

TEST(Timeline, EndlessJumpsBetweenScriptsAreCutOff) {
    SceneFixture f;
    Clip& s = f.scene();
    int runs = 0;
    s.addFrameScript(2, [&] { ++runs, s.gotoAndStop(3); });
    s.addFrameScript(3, [&] { ++runs, s.gotoAndStop(2); });
    s.gotoAndStop(2);
    EXPECT_LE(runs, Clip::kMaxArrivalDepth + 1);
    EXPECT_GE(runs, 2);
}

// A child whose first-frame script sends its parent on cuts the parent's arrival short; the
// frame the parent lands on must still have every child it lays out.
TEST(Timeline, AJumpFromANewChildsFirstFrameStillBuildsTheWholeFrame) {
    Stage st;
    st.library().loadText(R"({"classes": {
      "Kid":    {"bounds": [0, 0, 10, 10]},
      "Kicker": {"bounds": [0, 0, 10, 10]},
      "Hall":   {"frames": 3, "children": [
                  {"name": "kicker", "class": "Kicker", "frames": 2},
                  {"name": "late",   "class": "Kid",    "frames": [2, 3]},
                  {"name": "always", "class": "Kid"}]}}})");
    struct Kicker : Clip {
        using Clip::Clip;
        void construct() override {
            addFrameScript(1, [this] { parent()->gotoAndStop(3); });
        }
    };
    st.registerType<Kicker>("Kicker");
    ClipPtr hall = st.instantiate("Hall");
    st.setMain(hall);
    hall->enterFirstFrame();
    Clip* always = hall->child("always");
    hall->gotoAndStop(2);
    EXPECT_EQ(hall->currentFrame(), 3);
    EXPECT_EQ(hall->tryChild("kicker"), nullptr) << "its span ended with the jump";
    EXPECT_NE(hall->tryChild("late"), nullptr) << "spans frames 2 and 3, so frame 3 has it";
    EXPECT_EQ(hall->child("always"), always) << "kept, not made again";
    ASSERT_EQ(hall->children().size(), 2u);
    EXPECT_EQ(hall->children()[0]->name(), "late");
}

TEST(Timeline, PlayingAdvancesOneFramePerTickAndLoops) {
    SceneFixture f;
    Clip& s = f.scene();
    s.play();
    f.stage.advance(Clock::kTickMs);
    EXPECT_EQ(s.currentFrame(), 2);
    f.stage.advance(2 * Clock::kTickMs);
    EXPECT_EQ(s.currentFrame(), 1);
    s.stop();
    f.stage.advance(10 * Clock::kTickMs);
    EXPECT_EQ(s.currentFrame(), 1);
}

// Ticks skip looking for playing clips while none plays; one told to play while off the
// stage, or a playing subtree moved onto it, must still advance from the next tick on.
TEST(Timeline, AClipPlayingOffTheStageAdvancesOnceAttached) {
    SceneFixture f;
    Clip& s = f.scene();
    f.stage.advance(5 * Clock::kTickMs); // nothing plays: the ticks find nothing
    ClipPtr loose = f.stage.create("Box");
    loose->play();
    f.stage.advance(Clock::kTickMs);
    EXPECT_EQ(loose->currentFrame(), 1) << "off the stage it does not play";
    s.addChild(loose);
    f.stage.advance(Clock::kTickMs);
    EXPECT_EQ(loose->currentFrame(), 2);
    EXPECT_TRUE(f.stage.animating());
    loose->stop();
    f.stage.advance(Clock::kTickMs);
    EXPECT_FALSE(f.stage.animating());
    ClipPtr holder = f.stage.create("Nest");
    holder->child("kadd")->child("ka1")->play();
    f.stage.advance(2 * Clock::kTickMs);
    s.child("nest")->addChild(holder);
    f.stage.advance(Clock::kTickMs);
    EXPECT_EQ(holder->child("kadd")->child("ka1")->currentFrame(), 2);
}

// A clip with many children looks names up through an index; it must follow every change:
// added, removed, renamed and moved children, and the first of two of a name.
TEST(Timeline, LookupsAmongManyChildrenFollowEveryChange) {
    Stage st;
    ClipPtr bar = std::make_shared<Clip>(st);
    std::vector<ClipPtr> kids;
    for (int i = 0; i < 20; ++i) {
        kids.push_back(std::make_shared<Clip>(st));
        kids.back()->setName("pos" + std::to_string(i));
        bar->addChild(kids.back());
    }
    for (int round = 0; round < 2; ++round) // the second round goes through the index
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(bar->tryChild("pos" + std::to_string(i)), kids[i].get());
    kids[3]->setName("moved");
    EXPECT_EQ(bar->tryChild("pos3"), nullptr);
    EXPECT_EQ(bar->tryChild("moved"), kids[3].get());
    for (int i = 0; i < 5; ++i) // the index again, now kept up to date as children come and go
        ASSERT_EQ(bar->tryChild("pos" + std::to_string(i + 5)), kids[i + 5].get());
    bar->removeChild(kids[4].get());
    EXPECT_EQ(bar->tryChild("pos4"), nullptr);
    auto late = std::make_shared<Clip>(st), unnamed = std::make_shared<Clip>(st);
    late->setName("pos20");
    bar->addChild(late);
    bar->addChild(unnamed);
    EXPECT_EQ(bar->tryChild("pos20"), late.get());
    EXPECT_EQ(bar->tryChild(""), unnamed.get()) << "the first unnamed child";
    bar->removeChild(late.get());
    EXPECT_EQ(bar->tryChild("pos20"), nullptr);
    auto twin = std::make_shared<Clip>(st);
    twin->setName("pos5");
    bar->addChild(twin);
    EXPECT_EQ(bar->tryChild("pos5"), kids[5].get()) << "the first of a name";
    bar->addChild(kids[5]); // to the top: the twin comes first now
    EXPECT_EQ(bar->tryChild("pos5"), twin.get());
    ClipPtr other = std::make_shared<Clip>(st);
    other->addChild(kids[6]);
    EXPECT_EQ(bar->tryChild("pos6"), nullptr) << "taken to another parent";
    EXPECT_EQ(other->tryChild("pos6"), kids[6].get());
}

TEST(Timeline, LookupsByPathClassAndNumber) {
    SceneFixture f(false);
    Clip& s = f.scene();
    ASSERT_NE(s.find("nest.kadd.ka1"), nullptr);
    EXPECT_EQ(s.find("nest.@Holder.ka1"), s.find("nest.kadd.ka1"));
    EXPECT_TRUE(f.stage.misses().empty());
    EXPECT_EQ(s.child("from2"), nullptr);
    ASSERT_EQ(f.stage.misses().size(), 1u) << "a script asking for a child the frame lacks";
    EXPECT_NE(f.stage.misses()[0].find("from2"), std::string::npos);
    struct Case {
        const char* name;
        const char* prefix;
        int n;
    } cases[] = {{"hit3", "hit", 3},      {"hitstobj12", "hitstobj", 12},
                 {"levl5", "levl", 5},    {"hit", "hit", -1},
                 {"hitx", "hit", -1},     {"thing7a", "thing", -1},
                 {"stobj7", "thing", -1}, {"hit-2", "hit", -1}};
    for (auto& c : cases)
        EXPECT_EQ(Clip::numberAfter(c.name, c.prefix), c.n) << c.name;
}

// Moving a child to another parent or to the top of its own keeps it alive with its timers;
// only removeChild discards. A clip cannot be put under its own descendant.
TEST(Tree, MovingAChildKeepsItAliveAndItsTimers) {
    SceneFixture f(false);
    Clip& s = f.scene();
    ClipPtr only1 = s.child("only1")->self();
    Clip* nest = s.child("nest");
    int fired = 0;
    f.stage.clock().setTimeout(only1->ownerId(), 100, [&] { ++fired; });
    s.addChild(only1); // to the top
    EXPECT_EQ(s.children().back(), only1);
    nest->addChild(only1); // to another parent
    EXPECT_EQ(only1->parent(), nest);
    EXPECT_EQ(s.tryChild("only1"), nullptr);
    EXPECT_FALSE(only1->discarded());
    f.stage.advance(100);
    EXPECT_EQ(fired, 1);
    only1->gotoAndStop(2);
    EXPECT_EQ(only1->currentFrame(), 2);
    s.gotoAndStop(2); // only1's span on the scene ends, but the scene no longer holds it
    EXPECT_EQ(only1->parent(), nest);
    EXPECT_FALSE(only1->discarded());
    s.gotoAndStop(1); // back in the span: the scene lays out a fresh one of its own
    ASSERT_NE(s.tryChild("only1"), nullptr);
    EXPECT_NE(s.tryChild("only1"), only1.get());
    only1->addChild(nest->self()); // a loop: refused
    EXPECT_EQ(nest->parent(), &s);
    EXPECT_TRUE(only1->children().empty());
}

TEST(Geometry, StageBoundsFollowParentsAndOverlapTestsUseThem) {
    SceneFixture f(false);
    Clip& s = f.scene();
    Clip* ka1 = s.find("nest.kadd.ka1");
    // nest at (600,100) scaled 2; kadd at (10,10); ka1 at (5,5) with a 10x10 area.
    Rect b = ka1->stageBounds();
    EXPECT_DOUBLE_EQ(b.x, 630);
    EXPECT_DOUBLE_EQ(b.y, 130);
    EXPECT_DOUBLE_EQ(b.w, 20);
    Point back = ka1->stageToLocal(ka1->localToStage({3, 4}));
    EXPECT_DOUBLE_EQ(back.x, 3);
    EXPECT_DOUBLE_EQ(back.y, 4);
    Clip* keeper = s.child("keeper");
    EXPECT_FALSE(keeper->hitTestObject(*ka1));
    keeper->x = 560;
    keeper->y = 60;
    EXPECT_TRUE(keeper->hitTestObject(*ka1));
}

TEST(Fields, BoundOwnedAndComputedFields) {
    FieldRegistry r;
    int count = 5;
    bool on = false;
    r.bind("selectCnt", &count);
    r.bind("gamestart", &on);
    r.bindGetter("dummy", [] { return Value{std::int64_t{7}}; });
    r.set("selectCnt", Value{std::int64_t{3}});
    r.set("gamestart", Value{true});
    r.setFlag("th5");
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(on);
    EXPECT_TRUE(r.flag("th5"));
    EXPECT_FALSE(r.flag("th6"));
    EXPECT_EQ(toText(*r.get("dummy")), "7");
    EXPECT_EQ(r.setFlags(), (std::vector<std::string>{"gamestart", "th5"}));
}

TEST(Fields, AssigningAListForgetsOwnedFieldsItLacksAndKeepsBoundOnes) {
    FieldRegistry r;
    int count = 5;
    r.bind("selectCnt", &count);
    r.bindGetter("dummy", [] { return Value{std::int64_t{7}}; });
    r.setFlag("th5");
    r.setFlag("th9");
    r.assign(
        {{"gamestart", Value{true}}, {"selectCnt", Value{std::int64_t{2}}}, {"th9", Value{false}}});
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(r.has("th5")); // made after the moment put back
    EXPECT_TRUE(r.has("dummy"));
    EXPECT_EQ(r.setFlags(), (std::vector<std::string>{"gamestart"}));
    // Out of name order, every field still gets its value.
    r.assign({{"th9", Value{true}}, {"selectCnt", Value{std::int64_t{4}}}});
    EXPECT_EQ(count, 4);
    EXPECT_EQ(r.setFlags(), (std::vector<std::string>{"th9"}));
    std::vector<std::string> seen;
    r.forEach([&](const std::string& n, const Value&) { seen.push_back(n); });
    EXPECT_EQ(seen, r.names());
}

TEST(Fields, NumbersBeyondAnIntAreClampedAndNaNIsIgnored) {
    FieldRegistry r;
    int count = 5;
    r.bind("selectCnt", &count);
    struct Case {
        double in;
        int out;
    } cases[] = {{1e300, INT_MAX}, {-1e300, INT_MIN}, {-2.7, -2}, {3e9, INT_MAX}};
    for (auto& c : cases) {
        r.set("selectCnt", Value{c.in});
        EXPECT_EQ(count, c.out) << c.in;
    }
    r.set("selectCnt", Value{std::nan("")});
    EXPECT_EQ(count, INT_MAX);
}

} // namespace
} // namespace bh::test
