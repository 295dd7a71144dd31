// The puzzles of level 5 as that level will register them: the puzzle tests play them
// with these numbers on the stand-in level until the level itself holds them (level 3 and 4
// register theirs with the game).
#pragma once

#include "platform/stage.h"
#include "puzzles/dial_puzzle.h"
#include "puzzles/maze.h"
#include "puzzles/memory_match.h"
#include "puzzles/press_order_puzzle.h"
#include "puzzles/register.h"
#include "puzzles/switch_box.h"

namespace bh::test::defs {

// A switch box whose opened frame also sets a flag and offers an item itself (level 4's leaves
// its item to the drawer it shows; the mechanism can do both).
inline SwitchBoxDef switchBox() {
    return {.switches = 10,
            .groups = {5, 2, 2},
            .completionFlag = "pan10",
            .resultDelay = 300,
            .resultFlag = "pan1",
            .resultView = "zoom12",
            .openedFlag = "pan1",
            .openedThing = "thing10"};
}

// Level 5: the three dials of "zoom4".
inline DialPuzzleDef pipDials() {
    return {.frames = 3,
            .target = {1, 2, 3},
            .precondition = "open6",
            .resultFlag = "open7",
            .freefun = 1,
            .resultView = "zoom3"};
}

// Level 5: the memory match inside the scene clip stone; solved, the stone goes to frame 3.
inline MemoryMatchDef stoneMatch() {
    return {.cards = 12,
            .faces = 6,
            .back = 7,
            .dealDelay = 500,
            .peekTime = 300,
            .missDelay = 100,
            .resultDelay = 300,
            .resultFlag = "ph11",
            .resultChild = "stone",
            .resultChildFrame = 3,
            .advert = true};
}

// Level 5: the maze of "zoom14"; its walls are b1..b33 without b16 and c1..c10 without c9.
inline MazeDef roundMaze() {
    using puzzles::numbered;
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    return {.balls = {{"g1", "a1", "hit1", numbered("b", 1, 6), {1.35, 7.3}},
                      {"g2",
                       "a2",
                       "hit2",
                       join({numbered("b", 1, 15), numbered("c", 1, 8), {"c10"}}),
                       {1.75, 18.9}},
                      {"g3",
                       "a3",
                       "hit3",
                       join({{"b2"},
                             numbered("b", 7, 15),
                             numbered("b", 17, 33),
                             numbered("c", 1, 5),
                             {"c10"}}),
                       {2.35, 31.9}}},
            .precondition = "ph1",
            .resultFlag = "open22",
            .freefun = 2,
            .resultView = "zoom13",
            .advert = true,
            .startDelay = 100,
            .resultDelay = 300,
            .slideSec = 1};
}

// Registers the level 4 and level 5 puzzle classes their layouts place.
inline void registerLaterLevelPuzzles(Stage& stage) {
    using puzzles::registerPuzzle;
    registerPuzzle<SwitchBox>(stage, "box", switchBox());
    registerPuzzle<DialPuzzle>(stage, "puzzle1", pipDials());
    registerPuzzle<MemoryMatch>(stage, "puzzlematch", stoneMatch());
    registerPuzzle<Maze>(stage, "round", roundMaze());
}

} // namespace bh::test::defs
