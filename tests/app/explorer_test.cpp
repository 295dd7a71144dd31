// The explorer tested on small levels of its own: a socket that refuses a second gem leaves the
// level finishable from every state, and the same socket without that guard, or a close-up with
// no way back, is found as a dead end with a script that leads into it, by a whole search and
// by one that folds the bar's orders.
#include "app/explorer.h"
#include "app/shipped_game.h"
#include "platform/driver.h"
#include "runtime/fixture_level.h"
#include "support/temp_dir.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace bh::test {
namespace {

// Two overviews: on the second two gems and a socket, on the first a niche; the way out in
// "zoom5" opens once one gem sits in the socket and one in the niche.
LevelConfig gemsConfig(bool guarded, const std::string& wayOutParent = "bg2") {
    LevelConfig c;
    c.number = 3;
    c.itemCount = 15;
    c.tables["bg2array"] = {"", "zoom4", "zoom5"};
    // The layout's second back button lies over the first; it shows only on "zoom1".
    c.backButtons = {{"back_btn", {}, {"bg1", "bg2"}}, {"back_btn1", {"zoom1"}, {}}};
    c.views["bg1"] =
        ViewDef{.parent = "", .useHotspots = {"hitstobj5"}, .buttons = {{"zs2", "bg2"}}};
    c.views["bg2"] = ViewDef{.parent = "",
                             .hotspots = {2},
                             .table = "bg2array",
                             .things = {"thing14", "thing15"},
                             .useHotspots = {"socket.hitstobj6"},
                             .buttons = {{"zs3", "bg1"}}};
    c.views["zoom5"] = ViewDef{.parent = wayOutParent, .arrive = [](LevelRuntime& lv) {
                                   if (lv.flag("use6") && lv.flag("use7")) lv.beginEnding();
                               }};
    UseRule socket{{14, 15}, {6}, {consume(), setFlags({"use6"}), toFrame("socket", 2)}};
    if (guarded) socket.when = noneOf({"use6"});
    c.rules.push_back(socket);
    c.rules.push_back({{14, 15}, {5}, {consume(), setFlags({"use7"})}, noneOf({"use7"})});
    return c;
}

class FixtureSession : public GameSession {
  public:
    explicit FixtureSession(LevelConfig c) : run(std::move(c)) {}
    Stage& stage() override { return run.h.stage; }
    std::string entryScript() const override { return "# the gems level, started\n"; }
    FixtureRun run;
};

ExploreReport exploreGems(LevelConfig c, const ExploreOptions& o = {}) {
    return explore([c] { return std::make_unique<FixtureSession>(c); }, o);
}

TEST(Explorer, AGuardedSocketLeavesEveryStateFinishable) {
    ExploreReport r = exploreGems(gemsConfig(true));
    EXPECT_TRUE(r.ok()) << reportText(r, "gems");
    EXPECT_TRUE(r.exitFound);
    EXPECT_EQ(r.deadStates, 0u);
    EXPECT_GT(r.states, 10u);
    // bg2, both gems, one into the socket (select, use), bg1, the other into the niche
    // (select, use), bg2, the way out: ten taps.
    EXPECT_EQ(r.solutionTaps, 10) << r.solutionScript;
    EXPECT_FALSE(r.hints.empty());
}

// Every action played on a state put back ends where it ends after replaying the way there
// (the check mode), and going back by snapshots proves what going back by replays proves.
TEST(Explorer, SnapshotsPutBackMatchReplays) {
    ExploreOptions checked;
    checked.checkEvery = 3;
    checked.workers = 2;
    ExploreReport r = exploreGems(gemsConfig(false), checked);
    EXPECT_TRUE(r.faults.empty()) << reportText(r, "gems");
    EXPECT_GT(r.checks, 0);
    EXPECT_GT(r.restores, r.replays);
    ExploreOptions replayed;
    replayed.replayOnly = true;
    ExploreReport q = exploreGems(gemsConfig(false), replayed);
    EXPECT_EQ(q.restores, 0);
    EXPECT_TRUE(q.faults.empty()) << reportText(q, "gems");
    EXPECT_TRUE(r.exitFound && q.exitFound);
    EXPECT_GT(r.deadStates, 0u);
    EXPECT_GT(q.deadStates, 0u);
    EXPECT_EQ(r.solutionTaps, q.solutionTaps);
}

// An item in hand is not tried on a tap that never asks which item is selected (a way to another
// view, a gem picked up): the check mode tries it there too and finds it does nothing more, and
// the search without it meets the same states and steps.
TEST(Explorer, AnItemIsNotTriedWhereNoTapAsksForIt) {
    ExploreOptions everywhere;
    everywhere.checkEvery = 1;
    everywhere.workers = 2;
    ExploreOptions plain;
    plain.workers = 2;
    ExploreReport all = exploreGems(gemsConfig(false), everywhere);
    ExploreReport r = exploreGems(gemsConfig(false), plain);
    EXPECT_TRUE(all.faults.empty()) << reportText(all, "gems");
    EXPECT_EQ(r.states, all.states);
    EXPECT_EQ(r.transitions, all.transitions);
    EXPECT_LT(r.actionsTried, all.actionsTried);
}

// A search paused halfway with its book written, then gone on with from the book, proves what
// one run proves: the same states, steps, dead ends and shortest way. A book from another kind
// of search, or one cut short, is refused.
TEST(Explorer, ASearchPausedAndGoneOnWithFromItsBookProvesWhatOneRunProves) {
    TempDir dir("bh-book");
    const std::string book = (dir.path() / "gems.book").string();
    ExploreOptions o;
    o.fold = true;
    o.checkFolds = 1;
    o.workers = 2;
    const ExploreReport whole = exploreGems(gemsConfig(false), o);
    ASSERT_GT(whole.states, 4u);
    ExploreOptions first = o;
    first.savePath = book;
    first.pauseAt = whole.states / 2;
    const ExploreReport paused = exploreGems(gemsConfig(false), first);
    EXPECT_TRUE(paused.paused && paused.budgetHit);
    EXPECT_LT(paused.states, whole.states);
    ExploreOptions then = o;
    then.resumePath = book;
    then.savePath = book;
    const ExploreReport r = exploreGems(gemsConfig(false), then);
    EXPECT_FALSE(r.budgetHit);
    EXPECT_EQ(r.states, whole.states);
    EXPECT_EQ(r.transitions, whole.transitions);
    EXPECT_EQ(r.deadStates, whole.deadStates);
    EXPECT_EQ(r.foldChecks, whole.foldChecks);
    EXPECT_EQ(r.solutionScript, whole.solutionScript);
    ASSERT_FALSE(r.deadEnds.empty());
    EXPECT_EQ(r.deadEnds.front().script, whole.deadEnds.front().script);
    EXPECT_GT(r.actionsTried, paused.actionsTried);

    ExploreOptions other = then;
    other.gather = true;
    EXPECT_THROW(exploreGems(gemsConfig(false), other), std::runtime_error);
    std::filesystem::resize_file(book, std::filesystem::file_size(book) / 2);
    EXPECT_THROW(exploreGems(gemsConfig(false), then), std::runtime_error);
}

// Folded, the gems taken in either order are one state: the search proves the same with fewer
// states, and every other order expanded beside its stand-in plays on alike.
TEST(Explorer, AFoldedWholeSearchProvesWhatTheWholeSearchProves) {
    ExploreOptions folded;
    folded.fold = true;
    folded.checkFolds = 1;
    for (bool guarded : {true, false}) {
        ExploreReport whole = exploreGems(gemsConfig(guarded));
        ExploreReport r = exploreGems(gemsConfig(guarded), folded);
        EXPECT_TRUE(r.faults.empty()) << reportText(r, "gems");
        EXPECT_GT(r.foldChecks, 0);
        EXPECT_LT(r.states - static_cast<std::size_t>(r.foldChecks), whole.states);
        EXPECT_EQ(r.solutionTaps, whole.solutionTaps);
        EXPECT_EQ(r.deadStates == 0, guarded) << reportText(r, "gems");
    }
}

// Level 2's bar never dims its arrows, so on its first and last pages a turn turns nothing, and
// it fills by the first use found in the bar's order, which depends on the page in view: its
// first few hundred states, every fold checked, stopped at a budget that leaves the last states'
// steps unknown. Each state folded with its stand-in plays on alike.
TEST(Explorer, FoldsCheckedOnABarThatNeverDimsAndFillsFirstInItsOrderPlayOnAlike) {
    const Options cli;
    const Settings settings = loadGameSettings(cli, BH_ASSETS_DIR);
    ExploreOptions o;
    o.fold = o.gather = o.fill = o.open = true;
    o.checkFolds = 1;
    o.budgetStates = 400;
    o.workers = 2;
    ExploreReport r = explore(
        [&] {
            auto g = std::make_unique<ShippedGame>(cli, BH_ASSETS_DIR, settings);
            EXPECT_TRUE(g->enter(2));
            return g;
        },
        o);
    EXPECT_GT(r.foldChecks, 100);
    EXPECT_TRUE(r.faults.empty()) << reportText(r, "level2");
}

// Gathering, the gems are taken together wherever one is: the search meets fewer states and
// still finds each dead end (the second gem in the socket, the close-up with no way back),
// with a script that plays into it; so does one that also fills the socket and the niche
// wherever a gem held fits, and one that opens what a tap opens on the way.
TEST(Explorer, AGatheringSearchFindsTheDeadEndsTheWholeSearchFinds) {
    struct Case {
        const char* name;
        bool guarded;
        std::string wayOutParent;
    };
    for (const Case& c : {Case{"guarded", true, "bg2"}, Case{"a second gem", false, "bg2"},
                          Case{"no way back", true, ""}})
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (mode == 1 ? ", filling" : "") +
                         (mode == 2 ? ", filling and opening" : ""));
            ExploreOptions gathering;
            gathering.fold = true;
            gathering.gather = true;
            gathering.fill = mode > 0;
            gathering.open = mode == 2;
            gathering.checkGathers = 4;
            ExploreReport whole = exploreGems(gemsConfig(c.guarded, c.wayOutParent));
            ExploreReport r = exploreGems(gemsConfig(c.guarded, c.wayOutParent), gathering);
            EXPECT_TRUE(r.faults.empty()) << reportText(r, "gems");
            EXPECT_TRUE(r.exitFound);
            EXPECT_LT(r.states, whole.states);
            EXPECT_EQ(r.deadStates == 0, whole.deadStates == 0) << reportText(r, "gems");
            // The walks check a proof; beyond a dead end there is nothing to check.
            EXPECT_EQ(r.gatherChecks > 0, r.deadStates == 0);
            EXPECT_TRUE(r.gatherMisses.empty()) << reportText(r, "gems");
            if (r.deadEnds.empty()) continue;
            // A whole search from where the script leads never reaches the exit.
            const std::string script = r.deadEnds.front().script;
            ExploreReport there = explore(
                [&] {
                    auto f =
                        std::make_unique<FixtureSession>(gemsConfig(c.guarded, c.wayOutParent));
                    EXPECT_TRUE(f->run.run(script));
                    return f;
                },
                {});
            EXPECT_FALSE(there.exitFound) << script;
        }
}

// A thing that does not stay on offer until it is taken breaks what gathering rests on: here
// the socket, filled, sweeps away the other gem if it still lies about, and then the niche can
// never be filled. Gathering always takes both gems at once and never meets that dead end; its
// random walks meet the moments it left out and say so.
TEST(Explorer, AGatheringSearchSaysWhenAThingLeftLyingIsLost) {
    LevelConfig c = gemsConfig(true);
    c.rules.front().effects.push_back(setFlags({"th14", "th15"}));
    ExploreReport whole = exploreGems(c);
    ASSERT_GT(whole.deadStates, 0u) << reportText(whole, "gems");
    ExploreOptions gathering;
    gathering.fold = true;
    gathering.gather = true;
    gathering.checkGathers = 8;
    ExploreReport r = exploreGems(c, gathering);
    EXPECT_EQ(r.deadStates, 0u) << reportText(r, "gems");
    ASSERT_FALSE(r.gatherMisses.empty()) << reportText(r, "gems");
    EXPECT_GE(r.gatherMissed, static_cast<long>(r.gatherMisses.size()));
    EXPECT_FALSE(r.ok());
    FixtureSession replay(c);
    EXPECT_TRUE(replay.run.run(r.gatherMisses.front().script)) << r.gatherMisses.front().script;
}

// Guided, on past the completion: every state met before it is shown a way there, except a
// close-up with no way back, which stays without one and is named by its script.
TEST(Explorer, AGuidedRunResolvesTheStatesItMetOrNamesTheOnesThatCannotFinish) {
    ExploreOptions o;
    o.guided = true;
    o.resolve = true;
    ExploreReport good = exploreGems(gemsConfig(true), o);
    EXPECT_TRUE(good.exitProven()) << reportText(good, "gems");
    EXPECT_TRUE(good.resolved) << reportText(good, "gems");
    EXPECT_TRUE(good.unresolved.empty());

    ExploreReport bad = exploreGems(gemsConfig(true, ""), o);
    EXPECT_TRUE(bad.exitFound);
    EXPECT_FALSE(bad.resolved);
    ASSERT_FALSE(bad.unresolved.empty()) << reportText(bad, "gems");
    FixtureSession replay(gemsConfig(true, ""));
    ASSERT_TRUE(replay.run.run(bad.unresolved.front().script));
    EXPECT_EQ(replay.run.level->currentLabel(), "zoom5");
}

// The hints of a run as text: what a shipped table is made of.
std::string hintsOf(const ExploreReport& r) {
    std::string out;
    for (const Hint& h : r.hints)
        out += h.key.hex() + " " + h.command;
    return out;
}

// Several workers finish their jobs in any order; the run comes out the same every time, and a
// whole search the same as on one worker.
TEST(Explorer, RunsComeOutTheSameWhateverOrderWorkersFinishIn) {
    ExploreOptions guided;
    guided.guided = true;
    guided.resolve = true;
    guided.workers = 3;
    ExploreReport a = exploreGems(gemsConfig(true), guided),
                  b = exploreGems(gemsConfig(true), guided);
    EXPECT_EQ(a.states, b.states);
    EXPECT_EQ(a.transitions, b.transitions);
    EXPECT_EQ(hintsOf(a), hintsOf(b));

    ExploreOptions one, three;
    one.fold = three.fold = true;
    one.workers = 1;
    three.workers = 3;
    ExploreReport w1 = exploreGems(gemsConfig(true), one),
                  w3 = exploreGems(gemsConfig(true), three);
    EXPECT_EQ(w1.states, w3.states);
    EXPECT_EQ(hintsOf(w1), hintsOf(w3));
    EXPECT_FALSE(w1.hints.empty());
}

TEST(Explorer, FindsTheSoftLockOfASocketThatTakesASecondGem) {
    ExploreReport r = exploreGems(gemsConfig(false));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.exitFound); // the level can still be finished, just not from everywhere
    ASSERT_GT(r.deadStates, 0u) << reportText(r, "gems");
    ASSERT_FALSE(r.deadEnds.empty());
    // The script of the nearest dead end plays into it: both gems gone, the niche still empty.
    FixtureSession replay(gemsConfig(false));
    ASSERT_TRUE(replay.run.run(r.deadEnds.front().script));
    EXPECT_TRUE(replay.run.level->flag("use6"));
    EXPECT_FALSE(replay.run.level->flag("use7"));
    EXPECT_FALSE(replay.run.level->holds(14));
    EXPECT_FALSE(replay.run.level->holds(15));
}

TEST(Explorer, FindsACloseUpWithNoWayBack) {
    ExploreReport r = exploreGems(gemsConfig(true, ""));
    EXPECT_GT(r.deadStates, 0u) << reportText(r, "gems");
    ASSERT_FALSE(r.deadEnds.empty());
    FixtureSession replay(gemsConfig(true, ""));
    ASSERT_TRUE(replay.run.run(r.deadEnds.front().script));
    EXPECT_EQ(replay.run.level->currentLabel(), "zoom5");
}

} // namespace
} // namespace bh::test
