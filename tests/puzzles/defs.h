// The puzzles of levels 4 and 5 as those levels will register them: the puzzle tests play them
// with these numbers on the stand-in level until the levels themselves hold them.
#pragma once

#include "platform/stage.h"
#include "puzzles/dial_puzzle.h"
#include "puzzles/maze.h"
#include "puzzles/memory_match.h"
#include "puzzles/press_order_puzzle.h"
#include "puzzles/register.h"
#include "puzzles/switch_box.h"

namespace bh::test::defs {

// Level 4: the nine symbols of "zoom6".
inline DialPuzzleDef symbolDials() {
    return {.frames = 9,
            .target = {3, 9, 5, 1, 8, 6, 2, 7, 4},
            .precondition = "open4",
            .resultFlag = "open5",
            .freefun = 1,
            .resultView = "zoom5"};
}

// Level 4: the handle of "zoom3"; once pulled it opens itself and offers item 2.
inline PressOrderDef handleOrder() {
    return {.prefix = "g",
            .order = {1, 3, 2},
            .precondition = "open1",
            .completionFlag = "open2",
            .advert = false,
            .resultDelay = 600,
            .resultFlag = "open3",
            .openedFlag = "pan20",
            .openedThing = "thing2",
            .openedPressedWhen = "open3"};
}

// Level 4: the switch box of "zoom13"; opened, it offers item 10.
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
    registerPuzzle<DialPuzzle>(stage, "symbol", symbolDials());
    registerPuzzle<PressOrderPuzzle>(stage, "handpuz", handleOrder());
    registerPuzzle<SwitchBox>(stage, "box", switchBox());
    registerPuzzle<DialPuzzle>(stage, "puzzle1", pipDials());
    registerPuzzle<MemoryMatch>(stage, "puzzlematch", stoneMatch());
    registerPuzzle<Maze>(stage, "round", roundMaze());
}

} // namespace bh::test::defs
