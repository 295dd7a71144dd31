// Level 5's puzzles: the three pip dials of "zoom4", the twelve cards inside the stone and the
// maze behind the round door, each a shared mechanism with this level's numbers, flags and
// views.
#include "levels/level5/level5.h"
#include "puzzles/dial_puzzle.h"
#include "puzzles/maze.h"
#include "puzzles/memory_match.h"
#include "puzzles/register.h"

namespace bh::level5 {

namespace {

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each ball's walls: those edging the channels it can reach (the maze has no b16 and no c9).
} // namespace

MazeDef mazeDef() {
    using puzzles::numbered;
    MazeDef d;
    d.balls = {
        {"g1", "a1", "hit1", numbered("b", 1, 6), {1.35, 7.3}},
        {"g2",
         "a2",
         "hit2",
         joined({numbered("b", 1, 15), numbered("c", 1, 8), {"c10"}}),
         {1.75, 18.9}},
        {"g3",
         "a3",
         "hit3",
         joined(
             {{"b2"}, numbered("b", 7, 15), numbered("b", 17, 33), numbered("c", 1, 5), {"c10"}}),
         {2.35, 31.9}}};
    d.precondition = "ph1"; // the disc has been examined
    d.resultFlag = "open22";
    d.freefun = 2; // the disc leaves
    d.resultView = "zoom13";
    return d;
}

void registerPuzzles(Stage& stage) {
    using puzzles::registerPuzzle;
    // The note has been examined (open6); solved, the note leaves and the tablet opens.
    registerPuzzle<DialPuzzle>(stage, "puzzle1",
                               DialPuzzleDef{.frames = 3,
                                             .target = {1, 2, 3},
                                             .precondition = "open6",
                                             .resultFlag = "open7",
                                             .freefun = 1,
                                             .resultView = "zoom3"});
    // Six pairs in a row slide the stone aside.
    registerPuzzle<MemoryMatch>(stage, "puzzlematch",
                                MemoryMatchDef{.cards = 12,
                                               .faces = 6,
                                               .back = 7,
                                               .resultFlag = "ph11",
                                               .resultChild = "stone",
                                               .resultChildFrame = 3});
    registerPuzzle<Maze>(stage, "round", mazeDef());
}

} // namespace bh::level5
