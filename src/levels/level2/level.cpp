// Level 2, the moss hall: its constants for the shared level runtime and its registration.
#include "levels/level2/register.h"
#include "runtime/level_runtime.h"

namespace bh {

namespace {
LevelConfig makeConfig() {
    LevelConfig c;
    c.number = 2;
    c.itemCount = 40;
    c.bg1array = {"", "zoom1", "zoom4", "zoom5", "zoom13", "zoom14", "zoom22"};
    return c;
}
} // namespace

void registerLevel2(Stage& stage) {
    registerLevel(stage, "level2", makeConfig);
}

} // namespace bh
