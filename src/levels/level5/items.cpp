// Level 5's items and examination panels. Items 1 to 19: the crowbar used three times (1),
// the tools each step needs (2, 5, 9, 10, 13), four gems for the chest's locks (4, 7, 11, 14),
// the clues examined in their panels (3: the dial note, 12: the maze disc), containers (6, 8,
// 15) and the four runes for the gate (16-19).
#include "levels/level5/level5.h"
#include "runtime/level_runtime.h"

namespace bh::level5 {

void addItems(LevelConfig& c) {
    // item, panel, emptied once these are taken, guard, flag set on every opening
    c.panels = {
        {3, 1, {"th5"}, "fr1", "open6"},             // the note: the dials' clue
        {6, 2, {"th8"}, "fr2", ""},                  // the small casket, holding the pouch
        {8, 3, {"th9"}, "fr3", ""},                  // the pouch, holding the chisel
        {12, 4, {"th13"}, "fr4", "ph1"},             // the disc: the maze's clue
        {15, 5, flagRange("th", 16, 19), "fr5", ""}, // the rune casket
    };
    // The small boxes show what lies beneath the first thing taken from them.
    c.onPickUp = [](LevelRuntime& lv, int item) {
        if (item == 3 && !lv.flag("onevar1")) {
            lv.setFlag("onevar1");
            if (Clip* b = lv.shownPart("soil.boxx")) b->gotoAndStop(3);
        }
        if (item == 6 && !lv.flag("onevar2")) {
            lv.setFlag("onevar2");
            if (Clip* b = lv.shownPart("locker.boxx")) b->gotoAndStop(3);
        }
    };
    // The rune casket's icon shows only the runes still inside it.
    c.onPanelClose = [](LevelRuntime& lv, int panel) {
        if (panel != 5) return;
        Clip* icon = lv.itemIcon(15);
        if (!icon) return;
        for (int k = 16; k <= 19; ++k)
            if (lv.flag("th" + std::to_string(k)))
                if (Clip* r = icon->tryChild("thing" + std::to_string(k))) r->visible = false;
    };
}

} // namespace bh::level5
