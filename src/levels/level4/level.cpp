// Level 4, the sand hall: its constants for the shared level runtime and its registration.
// Everything else about the level is in its content files: views, items, rules, scenes, puzzles.
#include "levels/level4/level4.h"
#include "levels/level4/register.h"
#include "runtime/level_runtime.h"

namespace bh {

namespace level4 {

LevelConfig makeConfig() {
    LevelConfig c;
    c.number = 4;     // the shell's tId4, timerFunc4 and scoreFunc4
    c.itemCount = 13; // stobj1..stobj13, th1..th13
    c.exitScreen = "levelpage";
    addViews(c);
    addItems(c);
    addRules(c);
    return c;
}

} // namespace level4

void registerLevel4(Stage& stage) {
    registerLevel(stage, "level4", level4::makeConfig);
    level4::registerScenes(stage);
    level4::registerPuzzles(stage);
}

} // namespace bh
