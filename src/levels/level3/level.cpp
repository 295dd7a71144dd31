// Level 3, the dusk hall: its constants for the shared level runtime and its registration.
// Everything else about the level is in its content files: views, items, rules and scenes.
#include "levels/level3/level3.h"
#include "levels/level3/register.h"
#include "runtime/level_runtime.h"

namespace bh {

namespace level3 {

LevelConfig makeConfig() {
    LevelConfig c;
    c.number = 3;     // the shell's tId3, timerFunc3 and scoreFunc3
    c.itemCount = 23; // stobj1..stobj23, th1..th23
    // back_btn everywhere but the hall and the inner chamber, back_btn1 in the inner chamber
    c.backButtons = {{"back_btn", {}, {"bg1", "zoom1"}}, {"back_btn1", {"zoom1"}, {}}};
    c.exitScreen = "levelpage";
    addViews(c);
    addItems(c);
    addRules(c);
    return c;
}

} // namespace level3

void registerLevel3(Stage& stage) {
    registerLevel(stage, "level3", level3::makeConfig);
    level3::registerScenes(stage);
    level3::registerPuzzles(stage);
}

} // namespace bh
