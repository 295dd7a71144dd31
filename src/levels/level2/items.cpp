// Level 2's items beyond their pick-ups: the five examination panels and what closing each
// does to its item's icon, the discards (item 16 when item 17 is taken, item 32 by `tlr`) and
// the small operations the scene clips call.
#include "levels/level2/level2.h"

namespace bh::level2 {

namespace {

void iconFrame(LevelRuntime& lv, int item, int frame) {
    if (Clip* icon = lv.itemIcon(item)) icon->gotoAndStop(frame);
}

void closingSteps(LevelRuntime& lv, int panel) {
    switch (panel) {
    case 1:
        if (Clip* icon = lv.itemIcon(1)) icon->alpha = 1;
        if (lv.flag("pvar1")) iconFrame(lv, 2, 2);
        if (lv.flag("pvar2")) iconFrame(lv, 2, 5);
        break;
    case 2:
        if (lv.flag("pvar3")) iconFrame(lv, 16, 2);
        break;
    case 3:
        if (lv.flag("use22")) iconFrame(lv, 29, 2);
        if (lv.flag("use21")) iconFrame(lv, 29, 3);
        break;
    case 4:
        if (lv.flag("bonevar")) iconFrame(lv, 31, 2);
        break;
    case 5:
        if (lv.flag("pvar5")) iconFrame(lv, 32, 2);
        break;
    default:
        break;
    }
}

} // namespace

void addItems(LevelConfig& c) {
    c.itemCount = 40;
    // Closing panels 1, 3 and 4 discards their item once what it held has been taken.
    c.panels = {
        {.item = 2, .number = 1, .empties = {"th3"}, .openFlag = "panelvar1", .clip = "panel1_mc"},
        {.item = 16, .number = 2, .openFlag = "panelvar2", .clip = "panel2_mc"},
        {.item = 29,
         .number = 3,
         .empties = {"th30"},
         .openFlag = "panelvar3",
         .clip = "panel3_mc"},
        {.item = 31,
         .number = 4,
         .empties = {"th32"},
         .openFlag = "panelvar4",
         .clip = "panel4_mc"},
        {.item = 32, .number = 5, .openFlag = "panelvar5", .clip = "panel5_mc"},
    };
    c.onPanelClose = closingSteps;
    c.onPickUp = [](LevelRuntime& lv, int item) {
        // Item 16 has served its turn once item 17 is out of the lock plate.
        if (item == 17 && !lv.flag("pan1")) {
            lv.setFlag("pan1");
            static_cast<Level2&>(lv).discard(16);
        }
    };
    c.flags = {"use2",   "use12",  "open1",   "open2",  "open3",  "open4",  "open5",
               "open14", "open15", "open16",  "open20", "open21", "open22", "open23",
               "open24", "open26", "pvar1",   "pvar2",  "pvar3",  "pvar4",  "pvar5",
               "pvar6",  "pvar7",  "bonevar", "pan1",   "pan2",   "winop",  "winop1"};
    for (int k = 1; k <= 33; ++k)
        c.flags.push_back("use" + std::to_string(k));
}

void hitdis(LevelRuntime& lv) {
    lv.showPart("panel3_mc.hitstobj22", false);
    lv.showPart("panel3_mc.hitstobj23", false);
}

void hitdis1(LevelRuntime& lv) {
    lv.showPart("hitstobj8", false);
}

void hitdis3(LevelRuntime& lv) {
    for (int k = 25; k <= 27; ++k)
        lv.showPart("hitstobj" + std::to_string(k), false);
}

void tlr(LevelRuntime& lv) {
    if (!lv.flag("winop1") || lv.flag("pan2")) return;
    lv.setFlag("pan2");
    static_cast<Level2&>(lv).discard(32);
}

void bonecla(LevelRuntime& lv) {
    lv.setFlag("bonevar");
}

} // namespace bh::level2
