// Level 4's items and examination panels, and the rules that tie item pick-ups and panels to the
// rest of the level: the lamp (item 1) goes for good with the key (item 2), the back button of
// the hollow comes back with the egg (item 8), and the rock gives once the tablet (item 5) has
// been looked at, wherever that was.
#include "levels/level4/level4.h"
#include "runtime/level_runtime.h"

namespace bh::level4 {

namespace {

// The lamp is hidden while the tablet's marks play; every back step shows it again, in its own
// slot, until the key has been taken.
void showLampAgain(LevelRuntime& lv) {
    if (!lv.flag("use1") || lv.flag("th2") || !lv.holds(1)) return;
    if (Clip* icon = lv.itemIcon(1)) icon->visible = true;
}

void onPickUp(LevelRuntime& lv, int item) {
    if (item == 2 && !lv.flag("onevar2")) {
        lv.setFlag("onevar2");
        if (lv.holds(1)) lv.releaseItem(1, false);
    }
    if (item == 8 && !lv.flag("onevar1")) {
        lv.setFlag("onevar1");
        if (Clip* b = lv.tryChild("back_btn")) b->visible = true;
    }
}

// The tablet looked at in front of the rock: the rock gives from now on, as it does for a player
// who comes to it afterwards (its first frame wires its button once open6 is set).
void rockGivesNow(LevelRuntime& lv) {
    if (lv.currentLabel() != "zoom7") return;
    if (Clip* rock = lv.shownPart("rock"); rock && rock->currentFrame() == 1) rock->gotoAndStop(1);
}

// The sack's icon shows the gold parts still in it.
void onPanelClose(LevelRuntime& lv, int panel) {
    if (panel == 3) rockGivesNow(lv);
    if (panel != 6) return;
    Clip* icon = lv.itemIcon(10);
    if (!icon) return;
    for (const char* part : {"thing11", "thing12", "thing13"}) {
        std::string th = "th" + std::to_string(Clip::numberAfter(part, "thing"));
        if (Clip* p = icon->tryChild(part)) p->visible = !lv.flag(th);
    }
}

} // namespace

void addItems(LevelConfig& c) {
    // item, panel, emptied once these are taken, guard, flag set on every opening
    c.panels = {
        {3, 1, {"th4"}, "fr1", "open4"},              // the scroll: the nine dials' answer
        {4, 2, {"th5"}, "fr2", ""},                   // the jar, holding the carved tablet
        {5, 3, {"th6"}, "fr3", "open6"},              // the tablet: how the rock gives way
        {6, 4, {"th7"}, "fr4", ""},                   // the casket, holding the chisel
        {8, 5, {"th9"}, "fr5", ""},                   // the gold egg, holding the gem
        {10, 6, {"th11", "th12", "th13"}, "fr6", ""}, // the sack with the door's three parts
    };
    c.onPickUp = onPickUp;
    c.onPanelClose = onPanelClose;
    c.afterBack = showLampAgain;
}

} // namespace bh::level4
