// The shipped puzzle layout: every piece the puzzle classes look for is there with the frames
// the puzzle turns through, large enough for a finger, and drawn by a file that exists.
#include "levels/level5/level5.h"
#include "puzzle_rig.h"

#include "puzzles/maze.h"
#include "support/level_rig.h"

#include <filesystem>

namespace bh::test {
namespace {

// One row of the table at the end: the pieces are named prefix plus 1 to count under path, so
// "level.lock", "k", 4 stands for level.lock.k1 to level.lock.k4.
struct Pieces {
    const char* view;
    const char* path; // the puzzle under the stand-in level
    const char* prefix;
    int count;
    // Compared for equality with each piece's totalFrames(), so an extra frame fails as well as a
    // missing one.
    int frames;
};

// Serves both TEST_P and TEST_F; GetParam() is valid only in the TEST_P cases.
class PuzzleLayoutTest : public PuzzleTest, public ::testing::WithParamInterface<Pieces> {};

TEST_P(PuzzleLayoutTest, PiecesAreThereWithTheirFramesAndFingerSized) {
    const Pieces& p = GetParam();
    show(p.view);
    // The rig places the stone's inner puz on frame 2 only, so the s pieces can't be resolved
    // until the stone is turned there.
    if (std::string(p.view) == "at_match") h.at("level.stone").gotoAndStop(2);
    for (int k = 1; k <= p.count; ++k) {
        std::string path = std::string(p.path) + "." + p.prefix + std::to_string(k);
        Clip* c = h.driver.tryResolve(path);
        // ASSERT ends this row's case at the first missing piece, because the checks below
        // dereference c.
        ASSERT_NE(c, nullptr) << path;
        EXPECT_EQ(c->totalFrames(), p.frames) << path;
        // Measured on the stage, so the scale of the parents counts: the rig shows the maze at 15.
        Rect b = c->stageBounds();
        EXPECT_GE(b.w, kFingertip) << path;
        EXPECT_GE(b.h, kFingertip) << path;
        for (const FrameArt& a : c->def()->art)
            EXPECT_TRUE(std::filesystem::exists(assetsDir() + "/art/" + a.svg)) << a.svg;
    }
}

// Rows are filled by position, in the field order of Pieces. The view must be a label of the rig's
// level, and the path must exist on that view's frame.
INSTANTIATE_TEST_SUITE_P(Shipped, PuzzleLayoutTest,
                         ::testing::Values(Pieces{"at_puz2", "level.puzzle2", "g", 3, 3},
                                           Pieces{"at_puz3", "level.puz", "g", 4, 10},
                                           Pieces{"at_puz4", "level.puz", "g", 3, 3},
                                           Pieces{"at_symbol", "level.puz", "g", 9, 9},
                                           Pieces{"at_puzzle1", "level.puz", "g", 3, 3},
                                           Pieces{"at_puz5", "level.lock", "k", 4, 2},
                                           Pieces{"at_handpuz", "level.handle", "g", 3, 2},
                                           Pieces{"at_box", "level.puz", "g", 10, 2},
                                           Pieces{"at_puz1", "level.coinbox.coin", "g", 8, 8},
                                           Pieces{"at_match", "level.stone.puz.puz", "s", 12, 7},
                                           Pieces{"at_round", "level.maze", "g", 3, 1}));

// Takes the names from level 5's own maze definition, so renaming a wall, hole, ball or tip on one
// side only fails here. The tip is looked up inside its ball, the others directly under the maze.
TEST_F(PuzzleLayoutTest, MazeHasEveryWallAndHoleItTests) {
    show("at_round");
    const MazeDef round = level5::mazeDef();
    for (const auto& b : round.balls) {
        for (const auto& w : b.walls)
            EXPECT_NE(h.driver.tryResolve("level.maze." + w), nullptr) << w;
        EXPECT_NE(h.driver.tryResolve("level.maze." + b.hole), nullptr);
        EXPECT_NE(h.driver.tryResolve("level.maze." + b.ball + "." + b.tip), nullptr);
    }
    // These two must stay absent, so no ball may list either as a wall or hole.
    EXPECT_EQ(h.driver.tryResolve("level.maze.b16"), nullptr);
    EXPECT_EQ(h.driver.tryResolve("level.maze.c9"), nullptr);
}

} // namespace
} // namespace bh::test
