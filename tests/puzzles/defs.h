// Puzzle definitions the mechanism tests need beyond what the levels register with the game
// (the puzzle tests play every level's puzzles with the level's own numbers).
#pragma once

#include "platform/stage.h"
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

// Registers the mechanism fixtures over the game's own puzzle classes of the same names.
inline void registerMechanismFixtures(Stage& stage) {
    puzzles::registerPuzzle<SwitchBox>(stage, "box", switchBox());
}

} // namespace bh::test::defs
