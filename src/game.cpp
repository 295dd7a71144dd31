// The game's classes, registered with the stage: the shell and the levels (each with its own
// puzzles), plus the layout files that lay them out.
#include "app/app.h"
#include "app/look_ahead.h"
#include "levels/level1/register.h"
#include "levels/level2/register.h"
#include "levels/level3/register.h"
#include "levels/level4/register.h"
#include "levels/level5/register.h"
#include "platform/stage.h"
#include "runtime/hint_search.h"
#include "runtime/item_table.h"
#include "shell/register.h"

namespace bh {

void registerGame(Stage& stage, const std::string& assetsDir) {
    stage.assetsDir = assetsDir;
    readItemTables(stage.library());
    stage.library().loadFolder(assetsDir + "/layout");
    registerShell(stage);
    level1::registerLevel1(stage);
    registerLevel2(stage);
    registerLevel3(stage);
    registerLevel4(stage);
    registerLevel5(stage);
    // Where a hint table knows nothing of the moment, the hints look ahead on a copy of the game
    // (unless a benchmark or a test has set a searcher of its own).
    if (!hintSearchMaker()) setHintSearchMaker([](Clip&) { return std::make_unique<LookAhead>(); });
}

} // namespace bh
