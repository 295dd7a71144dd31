// Level 1 inside the real game: the teeth and the skeleton view, slots that never close up,
// containers that give their slot to what they held, the selection the rules keep or end, the
// tile puzzle, the chest taken from the start view's copy, the ending that dies with the level,
// the menu panel, every control a fingertip wide with no lookup of a missing child, and states
// put back from a snapshot onto a fresh game playing on as the game they were taken from.
#include "levels/level1/level1.h"
#include "runtime/snapshot.h"
#include "runtime/state_key.h"
#include "shell/mainclass.h"
#include "support/level_rig.h"
#include "support/put_back.h"

#include <nlohmann/json.hpp>

namespace bh::test {
namespace {

using level1::Level1;

struct Level1Rig : LevelRig {
    Level1Rig() : LevelRig(1) {}
    Level1& l1() { return dynamic_cast<Level1&>(level()); }
    // As if picked up in its view: a pick-up clip of the item pressed.
    void give(int id) {
        ClipPtr c = h.stage.instantiate("l1_thing" + std::to_string(id));
        c->setName("object" + std::to_string(id));
        l1().addinv(*c);
    }
    int slotHolding(int id) { return l1().slotOf(id); }
    void tap(const std::string& path) { run("tap " + path); }
};

TEST(Level1, TheTenthToothLeadsToTheSkeletonFromAnyViewAndBackGoesThroughPage13) {
    Level1Rig g;
    for (int k = 1; k <= 9; ++k)
        g.l1().setFlag("c" + std::to_string(k));
    g.run("tap level.hit12\nexpect label level page12");
    g.l1().fields().set("gcout", Value{std::int64_t{9}});
    g.tap("level.tooth10");
    g.run("wait 990\nexpect label level page12\nwait 10\nexpect label level skeletonpage");
    g.run("tap level.back_btn\nexpect label level page13\ntap level.back_btn\nexpect label level "
          "startpage");
    g.expectNoMisses();
}

TEST(Level1, SlotsNeverCloseUpAndAFreedSlotGoesToTheNextPickUp) {
    Level1Rig g;
    g.give(1);
    g.give(12);
    EXPECT_EQ(g.slotHolding(1), 1);
    EXPECT_EQ(g.slotHolding(12), 2);
    g.l1().consume(1);
    EXPECT_EQ(g.slotHolding(12), 2) << "the second item stays where it was";
    g.give(10);
    EXPECT_EQ(g.slotHolding(10), 1);
    g.expectNoMisses();
}

TEST(Level1, AFullInventoryRefusesAPickUpAndTheObjectStays) {
    Level1Rig g;
    for (int id : {1, 2, 7, 8, 10, 11})
        g.give(id);
    ClipPtr c = g.h.stage.instantiate("l1_thing12");
    c->setName("object12");
    g.l1().addinv(*c);
    EXPECT_TRUE(c->visible);
    EXPECT_FALSE(g.l1().flag("n12"));
    EXPECT_EQ(g.slotHolding(12), 0);
}

TEST(Level1, ItemThreesPanelHidesItsIconAndClosingShowsItUnlessItemFourWasTaken) {
    Level1Rig g;
    g.give(3);
    g.tap("level.inventory_mc.obj3");
    EXPECT_FALSE(g.at("level.inventory_mc.obj3").visible);
    EXPECT_TRUE(g.at("level.panel_stop_mc").visible);
    g.tap("level.panel1.close1");
    EXPECT_TRUE(g.at("level.inventory_mc.obj3").visible);
    EXPECT_EQ(g.at("level.inventory_mc.obj3").alpha, 1);
    g.tap("level.inventory_mc.obj3");
    g.tap("level.panel1.bag.mbag");
    g.tap("level.panel1.bag.object4");
    EXPECT_EQ(g.slotHolding(4), 1) << "item 4 takes the bag's freed slot";
    EXPECT_EQ(g.l1().selected(), 0) << "the bag is used up, so it is no longer selected";
    g.l1().consume(3);
    EXPECT_EQ(g.slotHolding(4), 1) << "the bag, used up again, frees no other item's slot";
    g.tap("level.panel1.close1");
    EXPECT_FALSE(g.at("level.inventory_mc.obj3").visible);
    g.expectNoMisses();
}

// What a snapshot must carry beyond the display list: what the pointer is over (its out runs
// on the next tap) and the open panel's close button, wired only in a game that opened it.
struct PutBackCase {
    const char* what;
    std::vector<int> given;
    const char* to;   // the taps into the state snapshotted
    const char* then; // the taps played on from it in both games
};

const PutBackCase kPutBack[] = {
    {"the teeth icon hovered: its label goes with the next tap",
     {},
     "tap level.jug.mug\ntap level.jug.tooth8\ntap level.inventory_mc.obj5\nwait 260\n",
     "tap level.hit2\nwait 860\n"},
    {"the bag's panel open: its close button closes it",
     {3},
     "tap level.inventory_mc.obj3\nwait 860\n",
     "tap level.panel1.close1\nwait 860\n"},
};

TEST(Level1, AStatePutBackOntoAFreshGamePlaysOnAsTheGameItWasTakenFrom) {
    for (const PutBackCase& c : kPutBack) {
        SCOPED_TRACE(c.what);
        Level1Rig taken;
        for (int id : c.given)
            taken.give(id);
        ASSERT_TRUE(taken.run(c.to));
        std::string snap = snapshotLevel(taken.h.stage, taken.level());
        StateKey there = stateKey(taken.h.stage, taken.level());
        ASSERT_TRUE(taken.run(c.then));
        StateKey on = stateKey(taken.h.stage, taken.level());
        ASSERT_FALSE(on == there);

        Level1Rig fresh;
        putBack(fresh.h.stage, fresh.level(), snap);
        EXPECT_EQ(stateKey(fresh.h.stage, fresh.level()).hex(), there.hex());
        ASSERT_TRUE(fresh.run(c.then));
        EXPECT_EQ(stateKey(fresh.h.stage, fresh.level()).hex(), on.hex())
            << "taken from: " << describeState(taken.h.stage, taken.level())
            << "\nput back: " << describeState(fresh.h.stage, fresh.level());
        fresh.expectNoMisses();
    }
}

TEST(Level1, AStoneOutsideTheCrownEndsTheSelectionAndACrystalOffTheLavaKeepsIt) {
    Level1Rig g;
    g.give(7);
    g.give(1);
    g.run("tap level.hit3");
    g.tap("level.inventory_mc.obj7");
    g.tap("level.lava.fire");
    EXPECT_EQ(g.l1().selected(), 0);
    EXPECT_EQ(g.at("level.inventory_mc.obj7").alpha, 1);
    g.run("tap level.back_btn\ntap level.hit11");
    g.tap("level.inventory_mc.obj1");
    g.tap("level.handle.wheel");
    EXPECT_EQ(g.l1().selected(), 1) << "no rule for item 1 on page11";
    EXPECT_TRUE(g.at("level.inventory_mc.obj1").visible);
}

struct KeyOrder {
    const char* name;
    int first, second;
    const char* firstHole;
};

class Level1Keys : public ::testing::TestWithParam<KeyOrder> {};

TEST_P(Level1Keys, EitherKeyInEitherKeyholeThenBothOpenTheChest) {
    const KeyOrder k = GetParam();
    Level1Rig g;
    g.give(10);
    g.give(11);
    g.run("tap level.hit7");
    std::string other = std::string(k.firstHole) == "po1" ? "po2" : "po1";
    g.tap("level.inventory_mc.obj" + std::to_string(k.first));
    g.tap(std::string("level.box3.") + k.firstHole);
    EXPECT_EQ(g.at("level.box3").currentFrame(), 2);
    EXPECT_EQ(g.at("level.box3.p1key").visible, std::string(k.firstHole) == "po1");
    // the filled keyhole refuses the second key and ends the selection
    g.tap("level.inventory_mc.obj" + std::to_string(k.second));
    g.tap(std::string("level.box3.") + k.firstHole);
    EXPECT_EQ(g.l1().selected(), 0);
    EXPECT_NE(g.slotHolding(k.second), 0);
    g.tap("level.inventory_mc.obj" + std::to_string(k.second));
    g.tap("level.box3." + other);
    EXPECT_EQ(g.at("level.box3").currentFrame(), 3);
    g.expectNoMisses();
}

INSTANTIATE_TEST_SUITE_P(Orders, Level1Keys,
                         ::testing::Values(KeyOrder{"BoneLeft", 10, 11, "po1"},
                                           KeyOrder{"IronLeft", 11, 10, "po1"},
                                           KeyOrder{"BoneRight", 10, 11, "po2"}),
                         ByName());

TEST(Level1, TheTilePuzzleNeedsAllNinePiecesAndSolvedTakesNoInput) {
    Level1Rig g;
    g.run("tap level.hit1\ntap level.shield\nexpect label level puzzlepage");
    // eight in place is not solved
    for (auto [a, b] : {std::pair{2, 3}, {3, 5}, {4, 6}, {6, 7}, {7, 8}})
        g.run("tap level.puzzle.pu.p" + std::to_string(a) + "\ntap level.puzzle.pu.p" +
              std::to_string(b));
    g.run("tap level.puzzle.pu.p1\ntap level.puzzle.pu.p1"); // the same piece twice: nothing
    g.run("wait 600");
    EXPECT_FALSE(g.l1().flag("a1"));
    EXPECT_EQ(g.l1().currentLabel(), "puzzlepage");
    g.run("tap level.puzzle.pu.p8\ntap level.puzzle.pu.p9\nwait 500");
    EXPECT_TRUE(g.l1().flag("a1"));
    EXPECT_EQ(g.l1().currentLabel(), "startpage");
    g.run("tap level.hit1\ntap level.shield");
    EXPECT_EQ(g.at("level.puzzle").currentFrame(), 2);
    EXPECT_EQ(g.at("level.puzzle").tryChild("pu"), nullptr);
    g.expectNoMisses();
}

TEST(Level1, TheBagTakenFromTheStartViewsCopyOpensTheChestOnTheNextVisit) {
    Level1Rig g;
    g.l1().setFlag("a2");
    g.l1().setFlag("a4");
    g.show("page2");
    g.show("startpage");
    EXPECT_EQ(g.at("level.boox").currentFrame(), 4);
    g.tap("level.boox.object3");
    EXPECT_TRUE(g.l1().flag("n3"));
    EXPECT_EQ(g.slotHolding(3), 1);
    g.run("tap level.hit2");
    EXPECT_EQ(g.at("level.box1").currentFrame(), 13);
    g.expectNoMisses();
}

TEST(Level1, AfterTheWheelPage11ReturnsToTheStartView) {
    Level1Rig g;
    g.l1().setFlag("h9");
    g.l1().setFlag("a12");
    int ads = g.adverts();
    g.run("tap level.hit11");
    EXPECT_EQ(g.l1().currentLabel(), "startpage");
    EXPECT_EQ(g.adverts(), ads + 1);
    EXPECT_TRUE(g.at("level.way").visible);
}

TEST(Level1, TheEndingDiesWithTheLevelAndLeavesTheNextLevelAlone) {
    Level1Rig g;
    g.give(2);
    g.show("page14");
    g.tap("level.inventory_mc.obj2");
    g.tap("level.dragon.hole");
    g.run("wait 400");
    g.tap("level.menu_panel.level_btn"); // disabled from the dragon's second frame
    g.run("wait 100\nexpect label root addlevel");
    // Leave through the options panel while the dragon still moves, then start level 3.
    g.run("tap root.options\ntap root.optionsPanel.levelSelectBtn\nexpect label root levelpage");
    g.run("tap root.prevlevel\nwait 1000\ntap root.coml.comlevel.levl3\nwait 100");
    g.run("expect label level bg1\nwait 6000\nexpect label root addlevel\nexpect label level bg1");
    EXPECT_EQ(g.h.field("root.gameScore1"), Value{std::int64_t{0}});
}

TEST(Level1, TheMenuPanelSwitchesTheShellsSoundAndOpensTheWalkthrough) {
    Level1Rig g;
    g.tap("level.menu_panel.mute_btn");
    EXPECT_EQ(g.h.field("root.soundVar"), Value{true});
    EXPECT_EQ(g.at("level.menu_panel.mute_btn").currentFrame(), 2);
    g.tap("level.menu_panel.mute_btn");
    EXPECT_EQ(g.h.field("root.soundVar"), Value{false});
    g.run("tap level.menu_panel.walk_mc\nexpect service urls.count 1");
    g.run("expect service urls.last https://brimhollow.example/walkthrough/level-1");
    g.run("tap level.menu_panel.level_btn\nwait 10\nexpect label root levelpage");
}

TEST(Level1, TheDumpShowsItsSixSlotsAndTheSelection) {
    Level1Rig g;
    g.run("tap level.hit2\ntap level.tooth1\ntap level.inventory_mc.obj5");
    nlohmann::json d = nlohmann::json::parse(g.h.driver.dump());
    EXPECT_EQ(d["inventory"], nlohmann::json::parse(R"([{"slot": 1, "item": 5}])"));
    EXPECT_EQ(d["view"], "page2");
    EXPECT_EQ(d["selected"], dynamic_cast<level1::Level1&>(g.level()).selected());
}

TEST(Level1, EveryViewAndPanelIsFingertipWideAndTheWalkthroughMissesNothing) {
    Level1Rig g;
    for (const char* v :
         {"startpage", "page1", "page2", "page3", "page4", "page5", "page6", "page7", "page8",
          "page9", "page11", "page12", "page13", "page14", "puzzlepage", "skeletonpage"}) {
        g.show(v);
        EXPECT_GT(g.expectFingertipWide(v), 0) << v;
    }
    g.expectNoMisses();
    LevelRig w(1);
    ASSERT_TRUE(w.run(walkthroughInLevel(1)));
    w.expectNoMisses();
}

// The back button keeps the glow of its first press for the rest of the level, hidden in the
// hall or not: a state after one press is not the state before it, even folded, or a search
// would take the one for the other and see its next view's button glow where it did not.
TEST(Level1, TheBackButtonsPressedGlowOutlivesItsHidingInTheHall) {
    Level1Rig pressed, never;
    ASSERT_TRUE(pressed.run("tap level.hit10\ntap level.back_btn\nwait 1000\n"));
    ASSERT_TRUE(never.run("wait 1000\n"));
    ASSERT_FALSE(pressed.at("level.back_btn").visible);
    EXPECT_FALSE(foldedKey(pressed.h.stage, pressed.level()) ==
                 foldedKey(never.h.stage, never.level()));
    ASSERT_TRUE(pressed.run("tap level.hit1\nwait 1000\n"));
    EXPECT_TRUE(pressed.at("level.back_btn").glow.has_value());
}

} // namespace
} // namespace bh::test
