// Level 5's scene clips and puzzles: the dials and the maze refuse a right answer until their
// clue has been examined, the rock brings the level back to the hall two seconds after the
// wedge, and the rune casket's icon shows only the runes still in it.
#include "levels/level5/level5_rig.h"

namespace bh::test::level5 {
namespace {

TEST(Level5Scenes, TheDialsRefuseOneTwoThreeUntilTheNoteHasBeenExamined) {
    Level5 g;
    g.show("zoom4");
    EXPECT_TRUE(g.run("wait 100\ntap level.puz.g2\ntap level.puz.g3\ntap level.puz.g3\nwait 400\n"
                      "expect label level zoom4\nexpect field level.open7 false"));
    g.set({"open6"});
    // the next turn that leaves the dials right solves them
    EXPECT_TRUE(g.run("tap level.puz.g1\ntap level.puz.g1\ntap level.puz.g1\nwait 320\n"
                      "expect label level zoom3\nexpect field level.open7 true"));
    g.expectNoMisses();
}

TEST(Level5Scenes, TheMazeRefusesItsBallsInPlaceUntilTheDiscHasBeenExamined) {
    Level5 g;
    g.show("zoom14");
    g.run("wait 100");
    Clip& maze = g.at("level.@round");
    // the balls put straight into their holes, then one drag and release
    for (int k = 1; k <= 3; ++k) {
        Clip& ball = *maze.child("g" + std::to_string(k));
        Clip& hole = *maze.child("hit" + std::to_string(k));
        ball.x = hole.x;
        ball.y = hole.y;
    }
    Clip& g3 = *maze.child("g3");
    Point at = g3.localToStage({0, 0});
    std::string p = std::to_string(at.x) + " " + std::to_string(at.y);
    EXPECT_TRUE(g.run("down " + p + "\nmove " + p + "\nup " + p +
                      "\nwait 400\nexpect label level zoom14\nexpect field level.open22 false"));
    g.set({"ph1"});
    EXPECT_TRUE(g.run("down " + p + "\nmove " + p + "\nup " + p +
                      "\nwait 320\nexpect label level zoom13\nexpect field level.open22 true"));
    g.expectNoMisses();
}

TEST(Level5Scenes, TwoSecondsAfterTheWedgeTheHallShowsTheMovedRock) {
    Level5 g;
    g.give(13);
    g.show("zoom15");
    g.select(13);
    EXPECT_TRUE(g.run("tap level.rock.hitstobj8\nexpect visible level.stop_mc true\n"
                      "wait 1980\nexpect label level zoom15\nwait 20\nexpect label level bg1\n"
                      "wait 20\nexpect visible level.stop_mc false\nexpect frame level.rock 6\n"
                      "tap level.rock.rb\nexpect label level zoom16"));
    g.expectNoMisses();
}

TEST(Level5Scenes, TheRuneCasketClosedAfterTwoRunesKeepsItsIconShowingTheOtherTwo) {
    Level5 g;
    g.give(15);
    g.select(15);
    EXPECT_TRUE(g.run("wait 500\ntap level.panel5.casket.kl\n"
                      "tap level.panel5.casket.thing16\ntap level.panel5.casket.thing18\n"
                      "tap level.panel5.close5\nwait 1000\n"
                      "expect visible level.storagedevice.stobj15 true\n"
                      "expect frame level.storagedevice.stobj15 2\n"
                      "expect visible level.storagedevice.stobj15.thing16 false\n"
                      "expect visible level.storagedevice.stobj15.thing17 true\n"
                      "expect visible level.storagedevice.stobj15.thing18 false\n"
                      "expect visible level.storagedevice.stobj15.thing19 true"));
    g.expectNoMisses();
}

} // namespace
} // namespace bh::test::level5
