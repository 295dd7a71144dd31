// The hint button and the H key in the real game: asking changes nothing a player or a search
// could tell (state, clocks, score, flags, pending timers), the mark lands on the spot the
// table names (an item's slot first, then where it is used), and where the table knows
// nothing the mark shows the way back or the button itself, and the driver says so.
#include "app/progress_score.h"
#include "platform/driver.h"
#include "runtime/hint_search.h"
#include "runtime/hint_table.h"
#include "runtime/level_hints.h"
#include "runtime/level_probe.h"
#include "runtime/state_key.h"
#include "support/level_rig.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace bh::test {
namespace {

std::string hintOf(LevelRig& g) {
    std::ostringstream out;
    g.h.driver.command("hint", out);
    return out.str();
}

// What a player or a search could tell of the game: its state key, its dump (clocks, scores,
// flags, inventory, selection, services) and what is pending on the clock.
struct Seen {
    std::string key, dump;
    std::size_t oneShots = 0;
    bool tweens = false;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "key " << s.key << ", " << s.oneShots << " delays pending"
        << (s.tweens ? ", tweens ending" : "") << ", dump " << s.dump;
}

Seen seen(LevelRig& g) {
    Stage& s = g.h.stage;
    return {stateKey(s, g.level()).hex(), g.h.driver.dump(), s.clock().pendingOneShots(),
            s.tweens().ending()};
}

// Each level at its start and one step in: the same game with and without hint presses (the
// button and the key, twice) is the same game, during the mark and after it.
TEST(LevelHints, AskingChangesNothing) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRig asked(level), left(level);
        // A step in: the table's first hint, or into a close-up where a level has no table yet.
        for (LevelRig* g : {&asked, &left})
            ASSERT_TRUE(g->run(level >= 3 ? "wait 1000\nhint do\nwait 10"
                                          : "wait 1000\ntap level.hit1\nwait 1000"));
        ASSERT_EQ(seen(asked), seen(left));
        ASSERT_TRUE(asked.run("tap level.hint_btn\nwait 300\nkey h\nwait 300\ntap level.hint_btn"));
        ASSERT_TRUE(left.run("wait 600"));
        EXPECT_NE(asked.h.stage.spotMark(), nullptr);
        EXPECT_EQ(seen(asked), seen(left)) << "during the mark";
        ASSERT_TRUE(asked.run("wait 2000"));
        ASSERT_TRUE(left.run("wait 2000"));
        EXPECT_EQ(asked.h.stage.spotMark(), nullptr) << "the mark lasts two seconds";
        EXPECT_EQ(seen(asked), seen(left)) << "after the mark";
        asked.expectNoMisses();
    }
}

std::optional<HintTable> shippedTable(int level) {
    std::ifstream in(assetsDir() + "/hints/level" + std::to_string(level) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) return std::nullopt;
    return readHintTable(text.str());
}

// Plays the level's walkthrough up to its first tap made where the shipped table knows neither
// the state nor its progress key (a player's order, not the explorer's). False when it has none.
bool toFirstMomentOffTheTable(LevelRig& g, const HintTable& t) {
    std::istringstream lines(walkthroughInLevel(g.number));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tap ", 0) == 0) {
            Stage& s = g.h.stage;
            if (!t.byState(foldedKey(s, g.level())) && !t.byProgress(progressKey(g.level())))
                return true;
        }
        if (!g.run(line)) return false;
    }
    return false;
}

// Follows up to `hints` hints: true once the level has completed, made more lasting progress
// than it had, or come to a state the table knows.
bool hintsLeadOn(LevelRig& g, const HintTable& t, int hints) {
    const long long before = progressScore(g.level());
    for (int k = 0; k < hints; ++k) {
        if (!g.run("hint do")) return false;
        auto* api = dynamic_cast<LevelApi*>(&g.level());
        if ((api && api->completed()) || progressScore(g.level()) > before ||
            t.byState(foldedKey(g.h.stage, g.level())))
            return true;
    }
    return false;
}

// Off the table the hints search ahead on a copy of the game: at the first such moment of each
// walkthrough a hint is found, its spot is marked, and the game is the same as one never asked
// (state, dump, pending delays), during the mark and after it. Asked on a second game at the same
// moment, the answer is the same; followed, they lead to more progress or to a state the table
// knows.
TEST(LevelHints, OffTheTableASearchAheadFindsTheWayAndChangesNothing) {
    for (int level : {1, 2, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::optional<HintTable> t = shippedTable(level);
        ASSERT_TRUE(t);
        LevelRig asked(level), left(level);
        ASSERT_TRUE(toFirstMomentOffTheTable(asked, *t));
        ASSERT_TRUE(toFirstMomentOffTheTable(left, *t));
        ASSERT_EQ(seen(asked), seen(left));
        const std::string lines = hintOf(asked);
        ASSERT_EQ(lines.rfind("tap ", 0), 0u) << lines;
        ASSERT_TRUE(asked.run("tap level.hint_btn\nwait 300\nkey h"));
        Clip* mark = asked.h.stage.spotMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_NE(mark->name(), LevelHints::kButton) << lines;
        ASSERT_TRUE(left.run("wait 300"));
        EXPECT_EQ(seen(asked), seen(left)) << "during the mark";
        ASSERT_TRUE(asked.run("wait 2000"));
        ASSERT_TRUE(left.run("wait 2000"));
        EXPECT_EQ(seen(asked), seen(left)) << "after the mark";
        EXPECT_EQ(hintOf(left), hintOf(asked)) << "the same moment, the same hint";

        // Followed, the searched hints lead on: a few of them make progress or reach the table.
        EXPECT_TRUE(hintsLeadOn(asked, *t, 8)) << lines;
        asked.expectNoMisses();
    }
}

// Further from the table: level 2 with the first hall's things taken in the walkthrough's order,
// the next thing to take three taps away (back to the hall, into a close-up, the thing) past a
// bar of six items, each of which could be tried on every spot on the way: a plain breadth-first
// search within the bound found nothing here. The search along the table's way finds a hint,
// and a few of them followed make progress.
TEST(LevelHints, ThingsTakenInAnotherOrderStillGetAHintSeveralTapsAhead) {
    LevelRig g(2);
    ASSERT_TRUE(g.run("tap level.hit4\ntap level.thing23\ntap level.thing28\ntap level.thing37\n"
                      "tap level.back_btn\ntap level.hit5\ntap level.thing7\ntap level.thing20\n"
                      "tap level.thing35\nwait 1000"));
    std::optional<HintTable> t = shippedTable(2);
    ASSERT_TRUE(t);
    ASSERT_FALSE(t->byState(foldedKey(g.h.stage, g.level())));
    ASSERT_FALSE(t->byProgress(progressKey(g.level())));
    const std::string lines = hintOf(g);
    ASSERT_EQ(lines.rfind("tap ", 0), 0u) << lines;
    EXPECT_TRUE(hintsLeadOn(g, *t, 5)) << lines;
    g.expectNoMisses();
}

// Level 4 followed hint by hint: each mark is on the control the hint taps, an item to select
// first is marked in its slot, and once it is selected the mark moves to where it is used.
TEST(LevelHints, MarkTheNextSpotAndAnItemsSlotFirst) {
    LevelRig g(4);
    Stage& s = g.h.stage;
    ASSERT_TRUE(g.run("wait 1000"));
    bool sawPair = false;
    for (int step = 0; step < 150 && !dynamic_cast<LevelApi&>(g.level()).completed(); ++step) {
        std::string lines = hintOf(g);
        ASSERT_EQ(lines.rfind("tap ", 0), 0u) << lines;
        std::string first = lines.substr(4, lines.find('\n') - 4);
        ASSERT_TRUE(g.run("key h"));
        Clip* mark = s.spotMark();
        ASSERT_NE(mark, nullptr) << lines;
        if (first.find(".storagedevice.stobj") == std::string::npos) {
            EXPECT_EQ(mark, &g.at(first)) << lines;
            ASSERT_TRUE(g.run("hint do"));
            continue;
        }
        // An item first: its slot is marked, then, selected, the spot it goes to.
        int id = Clip::numberAfter(first.substr(first.rfind('.') + 1), "stobj");
        EXPECT_EQ(mark, g.lv().slot(g.lv().slotOf(id))) << lines;
        ASSERT_TRUE(g.run("tap " + first));
        // An item tapped on its own may be turned over in its panel rather than selected: the
        // hint's wait lets the panel open before the next hint is asked.
        if (lines.find("\ntap ") == std::string::npos && g.lv().selected() != id) {
            ASSERT_TRUE(g.run(lines.substr(lines.find('\n') + 1)));
            continue;
        }
        ASSERT_EQ(g.lv().selected(), id);
        std::string rest = hintOf(g);
        // Selected as half of a pair, the rest of the pair; selected on its own, the next step.
        if (lines.find("\ntap ") != std::string::npos) {
            EXPECT_EQ(lines.find(rest), lines.size() - rest.size()) << "the rest of " << lines;
        }
        ASSERT_TRUE(g.run("tap level.hint_btn"));
        std::string use = rest.substr(4, rest.find_first_of(" \n", 4) - 4);
        EXPECT_EQ(s.spotMark(), &g.at(use)) << rest;
        ASSERT_TRUE(g.run("hint do"));
        sawPair = true;
    }
    EXPECT_TRUE(dynamic_cast<LevelApi&>(g.level()).completed());
    EXPECT_TRUE(sawPair);
    g.expectNoMisses();
}

// Level 5's hint-following script under other seeds: the memory match deals other cards than
// the explorer met, so its states are off the table there, and the match's own next pair is
// hinted instead of the table's (without that, these runs never finish the level).
TEST(LevelHints, FollowedUnderAnotherDealTheyStillFinish) {
    std::ifstream in(std::string(BH_TEST_DIR) + "/scripts/level5_hints.bhs");
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_FALSE(script.str().empty());
    for (std::uint64_t seed : {2, 7}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Harness h(HarnessOptions{.seed = seed});
        EXPECT_TRUE(h.run(script.str()));
    }
}

void writeTable(const std::filesystem::path& dir, const HintTable& t) {
    std::filesystem::create_directories(dir / "hints");
    std::ofstream(dir / "hints" / (t.level + ".json")) << writeHintTable(t);
}

// Tables of a test's own: a moment known only by its progress key is hinted from it; a hint
// whose spot is not there is searched for ahead; where nothing is found (here: the search off),
// or there is no table at all, the mark shows the way back where there is one, else the button
// itself, and the driver says there is no hint.
TEST(LevelHints, OffTheTableTheWayBackOrTheButton) {
    struct Case {
        const char* name;
        const char* tapped; // where the hint's table points, "" for no table
        bool inView;        // asked in a close-up rather than the hall
        bool search;        // the search ahead is on
        const char* marked; // the mark's path
        bool hinted;        // the driver has lines to play
    } cases[] = {
        {"by progress", "level.hit1", false, false, "level.hit1", true},
        {"gone spot, searched ahead", "level.hitstobj99", false, true, "level.hit1", true},
        {"gone spot in the hall", "level.hitstobj99", false, false, "level.hint_btn", false},
        {"no table in the hall", "", false, true, "level.hint_btn", false},
        {"no table in a close-up", "", true, true, "level.back_btn", false},
    };
    // The game's searcher, put back however a case ends.
    struct Restore {
        HintSearchMaker game = hintSearchMaker();
        ~Restore() { setHintSearchMaker(game); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setHintSearchMaker(c.search ? restore.game
                                    : [](Clip&) { return std::unique_ptr<HintSearch>(); });
        TempDir dir("bh-hints");
        // The copy the search plays on is made from the same folder: the game's layout in it.
        std::filesystem::create_directory_symlink(assetsDir() + "/layout", dir.path() / "layout");
        LevelRig g(4);
        ASSERT_TRUE(g.run(c.inView ? "wait 1000\ntap level.hit1\nwait 1000" : "wait 1000"));
        g.h.stage.assetsDir = dir.path().string();
        if (*c.tapped) {
            HintTable t;
            t.level = "level4";
            t.actions = {{c.tapped, "", std::string("tap ") + c.tapped + "\n"}};
            t.progress[progressKey(g.level()).hex()] = 0;
            writeTable(dir.path(), t);
        }
        ASSERT_TRUE(g.run("key h"));
        ASSERT_NE(g.h.stage.spotMark(), nullptr);
        EXPECT_EQ(g.h.stage.spotMark(), &g.at(c.marked));
        std::string lines = hintOf(g);
        EXPECT_EQ(lines.rfind("# no hint", 0) != 0, c.hinted) << lines;
        if (!c.hinted) {
            EXPECT_NE(g.h.runExpectingError("hint do").find("hint do: "), std::string::npos);
        }
    }
}

// A hint to select an item held on a page of the bar not in view marks the arrow towards it,
// and once the page is back, the item's slot.
TEST(LevelHints, AnItemOnAnotherPageIsReachedByItsArrow) {
    TempDir dir("bh-hints");
    LevelRig g(3);
    ASSERT_TRUE(g.run("wait 1000"));
    for (int id : {1, 2, 3, 4, 5, 6})
        g.give(id);
    ASSERT_TRUE(g.run("tap level.next_inv\nwait 1000"));
    ASSERT_EQ(g.lv().page(), 1);
    g.h.stage.assetsDir = dir.path().string();
    HintTable t;
    t.level = "level3";
    t.actions = {{"level.storagedevice.stobj2", "level.hit1",
                  "tap level.storagedevice.stobj2\ntap level.hit1\n"}};
    t.progress[progressKey(g.level()).hex()] = 0;
    writeTable(dir.path(), t);
    ASSERT_TRUE(g.run("key h"));
    EXPECT_EQ(g.h.stage.spotMark(), &g.at("level.prev_inv"));
    EXPECT_EQ(hintOf(g), "tap level.prev_inv\nwait 1000\n");
    ASSERT_TRUE(g.run("hint do\nkey h"));
    EXPECT_EQ(g.h.stage.spotMark(), g.lv().slot(g.lv().slotOf(2)));
}

// The key does what a tap on the button would: nothing while the options panel covers it.
TEST(LevelHints, TheKeyWaitsForTheButtonToBeReachable) {
    LevelRig g(3);
    ASSERT_TRUE(g.run("wait 1000\ntap root.options\nwait 1000\nkey h"));
    EXPECT_EQ(g.h.stage.spotMark(), nullptr);
    ASSERT_TRUE(g.run("tap root.optionsPanel.closeOp\nwait 1000\nkey h"));
    EXPECT_NE(g.h.stage.spotMark(), nullptr);
}

} // namespace
} // namespace bh::test
