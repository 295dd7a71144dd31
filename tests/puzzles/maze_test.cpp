// The maze driven by dragging: down on a ball, pointer moves along its channel, up. A tip on a
// wall sends the ball home over a second; the release with all three balls in their holes and
// the clue examined solves it.
#include "levels/level5/level5.h"
#include "puzzle_rig.h"

#include "puzzles/maze.h"

namespace bh::test {
namespace {

// Ball centres through each channel, in the maze's own units: the routes the level gives.
const std::vector<std::vector<Point>> kPaths = [] {
    std::vector<std::vector<Point>> out;
    for (const MazeBall& b : level5::mazeDef().balls)
        out.push_back(b.route);
    return out;
}();

class MazeTest : public PuzzleTest {
  protected:
    void SetUp() override {
        show("at_round");
        h.run("wait 100");
    }
    Point stagePoint(Point local) { return onStage("level.maze", local); }
    Clip& ball(int i) { return h.at("level.maze.g" + std::to_string(i + 1)); }
    // Presses the ball, moves the pointer along the points in small steps, and releases.
    void drag(const std::vector<Point>& pts, bool release = true) {
        h.driver.down(stagePoint(pts.front()));
        for (std::size_t k = 1; k < pts.size(); ++k) {
            Point a = pts[k - 1], b = pts[k];
            for (int s = 1; s <= 20; ++s)
                h.driver.move(stagePoint({a.x + (b.x - a.x) * s / 20, a.y + (b.y - a.y) * s / 20}));
        }
        if (release) h.driver.up(stagePoint(pts.back()));
    }
    Maze& maze() { return *h.at("level.maze").as<Maze>(); }
    const MazeDef round = level5::mazeDef(); // the balls, walls and starts it was built with
    // The deepest the picture of ball i reaches into any of its walls, in canvas units.
    double deepestIntoAWall(int i) {
        Rect b = ball(i).stageBounds();
        double deepest = 0;
        for (const std::string& w : round.balls[static_cast<std::size_t>(i)].walls) {
            Rect r = h.at("level.maze." + w).stageBounds();
            double dx = std::min(b.x + b.w, r.x + r.w) - std::max(b.x, r.x);
            double dy = std::min(b.y + b.h, r.y + r.h) - std::max(b.y, r.y);
            if (dx > 0 && dy > 0) deepest = std::max(deepest, std::min(dx, dy));
        }
        return deepest;
    }
};

TEST_F(MazeTest, BallsStartWhereTheTableSays) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(ball(i).x, round.balls[i].start.x);
        EXPECT_DOUBLE_EQ(ball(i).y, round.balls[i].start.y);
    }
}

TEST_F(MazeTest, AllThreeBallsDraggedThroughTheirChannelsSolveIt) {
    level->setFlag("ph1");
    for (int i = 0; i < 3; ++i) {
        drag(kPaths[i]);
        EXPECT_TRUE(maze().inHole(i)) << "ball " << i + 1;
        EXPECT_NEAR(ball(i).x, kPaths[i].back().x, 1e-9) << "no ball was sent home";
    }
    h.run("wait 299");
    EXPECT_FALSE(flag("open22"));
    h.run("wait 1");
    EXPECT_TRUE(flag("open22"));
    EXPECT_EQ(level->log, (std::vector<std::string>{"freefun2"}));
    EXPECT_EQ(level->currentLabel(), "zoom13");
    EXPECT_EQ(shell->adverts, 1);
}

TEST_F(MazeTest, ATipOnAWallSendsTheBallHomeInOneSecond) {
    // Ball 1 straight up into the tooth b5 instead of under it.
    drag({{1.35, 7.3}, {10, 7.3}, {10, 2}, {20, 2}}, false);
    double stoppedX = ball(0).x;
    EXPECT_LT(stoppedX, 16) << "the drag ended at the wall";
    h.driver.move(stagePoint({30, 2}));
    h.driver.up(stagePoint({30, 2}));
    EXPECT_NE(ball(0).x, 1.35);
    h.run("wait 500");
    EXPECT_GT(ball(0).x, 1.35);
    EXPECT_LT(ball(0).x, stoppedX);
    h.run("wait 500");
    EXPECT_DOUBLE_EQ(ball(0).x, 1.35);
    EXPECT_DOUBLE_EQ(ball(0).y, 7.3);
}

// Straight out of its channel, up, down or back, every ball meets one of its own walls.
TEST_F(MazeTest, EachChannelIsClosedByItsOwnBallsWalls) {
    for (int i = 0; i < 3; ++i) {
        Point start = round.balls[i].start;
        for (Point d : {Point{0, -15}, Point{0, 15}, Point{-6, 0}}) {
            drag({start, {start.x + d.x, start.y + d.y}});
            EXPECT_FALSE(maze().inHole(i));
            h.run("wait 1000");
            EXPECT_DOUBLE_EQ(ball(i).x, start.x)
                << "ball " << i + 1 << " went " << d.x << "," << d.y;
            EXPECT_DOUBLE_EQ(ball(i).y, start.y)
                << "ball " << i + 1 << " went " << d.x << "," << d.y;
        }
    }
}

// Pushed against a wall from any side, a ball stops as its picture meets the wall instead of
// sinking into it (or through it into the next channel) before the tip touches.
TEST_F(MazeTest, ABallStopsAsItsPictureMeetsAWall) {
    for (int i = 0; i < 3; ++i) {
        Point start = round.balls[i].start;
        for (Point d : {Point{0, -1}, Point{0, 1}, Point{-1, 0}, Point{1, 0}}) {
            h.driver.down(stagePoint(start));
            Point p = start;
            double deepest = 0;
            for (int s = 0; s < 800 && h.stage.dragged(); ++s) {
                p = {p.x + d.x * 0.05, p.y + d.y * 0.05};
                h.driver.move(stagePoint(p));
                deepest = std::max(deepest, deepestIntoAWall(i));
            }
            h.driver.up(stagePoint(p));
            EXPECT_LE(deepest, 8) << "ball " << i + 1 << " pushed " << d.x << "," << d.y;
            h.run("wait 1000");
        }
    }
}

// However far the pointer jumps between two moves, the ball cannot skip a wall on its way.
TEST_F(MazeTest, AFastDragStopsAtTheFirstWallOnTheWay) {
    struct Jump {
        int ball;
        Point to;
    };
    // Ball 1 straight through the tooth b6 into its hole, ball 2 through c1, ball 3 through c3.
    for (Jump j : {Jump{0, {62, 7.25}}, Jump{1, {27, 19.75}}, Jump{2, {11.75, 31.9}}}) {
        Point start = round.balls[static_cast<std::size_t>(j.ball)].start;
        h.driver.down(stagePoint(start));
        h.driver.move(stagePoint(j.to));
        EXPECT_EQ(h.stage.dragged(), nullptr) << "ball " << j.ball + 1;
        EXPECT_FALSE(maze().inHole(j.ball));
        h.driver.up(stagePoint(j.to));
        h.run("wait 1000");
        EXPECT_DOUBLE_EQ(ball(j.ball).x, start.x) << "ball " << j.ball + 1;
        EXPECT_DOUBLE_EQ(ball(j.ball).y, start.y) << "ball " << j.ball + 1;
    }
}

TEST_F(MazeTest, ReleaseWithTwoBallsInDoesNothing) {
    level->setFlag("ph1");
    drag(kPaths[0]);
    drag(kPaths[1]);
    EXPECT_TRUE(maze().inHole(0));
    EXPECT_TRUE(maze().inHole(1));
    EXPECT_FALSE(maze().inHole(2));
    h.run("wait 1000");
    EXPECT_FALSE(flag("open22"));
    EXPECT_TRUE(level->log.empty());
}

TEST_F(MazeTest, WithoutTheClueTheBallsInPlaceAreNotAccepted) {
    for (int i = 0; i < 3; ++i)
        drag(kPaths[i]);
    h.run("wait 1000");
    EXPECT_FALSE(flag("open22"));
    // examined now: the next release that finds all three in solves it
    level->setFlag("ph1");
    drag({kPaths[2].back(), {65.5, 32.2}});
    h.run("wait 300");
    EXPECT_TRUE(flag("open22"));
}

TEST_F(MazeTest, SolvedOnceTheBallsStopTakingPresses) {
    level->setFlag("ph1");
    for (int i = 0; i < 3; ++i)
        drag(kPaths[i]);
    drag({kPaths[2].back(), {65.5, 32.2}}); // a second release within the 300 ms
    EXPECT_EQ(ball(2).y, 32);
    h.run("wait 300");
    EXPECT_EQ(level->log, (std::vector<std::string>{"freefun2"}));
    EXPECT_EQ(shell->adverts, 1);
}

TEST_F(MazeTest, ABallSlidingHomeDoesNotEndAnotherBallsDrag) {
    drag({{1.35, 7.3}, {10, 7.3}, {10, 2}, {20, 2}});
    // ball 1 is on its way home across walls; drag ball 2 meanwhile
    drag({kPaths[1][0], kPaths[1][1], kPaths[1][2]}, false);
    EXPECT_NEAR(ball(1).x, 15, 1e-9);
    h.driver.up(stagePoint(kPaths[1][2]));
    h.run("wait 1000");
    EXPECT_DOUBLE_EQ(ball(0).x, 1.35);
    EXPECT_NEAR(ball(1).x, 15, 1e-9);
}

TEST_F(MazeTest, SolvedAfterTheViewWasLeftStillLeadsOn) {
    level->setFlag("ph1");
    for (int i = 0; i < 3; ++i)
        drag(kPaths[i]);
    show("bg1");
    h.run("wait 300");
    EXPECT_TRUE(flag("open22"));
    EXPECT_EQ(level->currentLabel(), "zoom13");
}

} // namespace
} // namespace bh::test
