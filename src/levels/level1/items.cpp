// Level 1's items beyond the inventory itself: the pick-up hooks that open the first chest and
// use up the containers, and what each examination panel shows when it closes.
#include "levels/level1/level1.h"

namespace bh::level1 {

namespace {

// Runs `fn` once per level, guarded by `guard`.
template <class F> void once(Level1& lv, const char* guard, F fn) {
    if (lv.flag(guard)) return;
    lv.setFlag(guard);
    fn();
}

bool held(Level1& lv, int id) {
    return lv.slotOf(id) != 0;
}

} // namespace

bool hooksFreeASlot(Level1& lv, int id) {
    switch (id) {
    case 4:
        return !lv.flag("e1") && held(lv, 3);
    case 9:
        return !lv.flag("e2") && held(lv, 6);
    case 10:
        return !lv.flag("e3") && lv.flag("n11") && held(lv, 9);
    case 11:
        return !lv.flag("e3") && lv.flag("n10") && held(lv, 9);
    default:
        return false;
    }
}

void runPickUpHooks(Level1& lv, int id) {
    if (id == 1)
        once(lv, "kn", [&] {
            if (Clip* s = lv.shown("sold.shadow1")) s->visible = false;
        });
    if (id == 3)
        once(lv, "w", [&] {
            // The bag can be taken from the start view's copy of the chest, where the chest
            // itself is not; it finds its empty frames from the flags on the next visit.
            if (Clip* box = lv.shown("box1")) box->gotoAndPlay(5);
        });
    if (id == 4) once(lv, "e1", [&] { lv.consume(3); });
    if (id == 9) once(lv, "e2", [&] { lv.consume(6); });
    if ((id == 10 && lv.flag("n11")) || (id == 11 && lv.flag("n10")))
        once(lv, "e3", [&] { lv.consume(9); });
}

void closePanelOf(Level1& lv, int k) {
    if (!lv.panelOpen()) return;
    switch (k) {
    case 1:
        lv.closePanel(1, lv.flag("n4"), [&](Clip& icon) {
            if (lv.flag("a15")) icon.gotoAndStop(2);
        });
        break;
    case 2:
        lv.closePanel(2, lv.flag("n9"), [&](Clip& icon) {
            if (lv.flag("a9"))
                icon.gotoAndStop(3);
            else if (lv.flag("h5") || lv.flag("h6"))
                icon.gotoAndStop(2);
        });
        break;
    case 3:
        lv.closePanel(3, lv.flag("n10") && lv.flag("n11"), [&](Clip& icon) {
            Clip* ds = icon.tryChild("ds");
            if (!ds || !lv.flag("a14")) return;
            ds->gotoAndStop(lv.flag("n10") ? 3 : lv.flag("n11") ? 4 : 2);
        });
        break;
    default:
        break;
    }
}

} // namespace bh::level1
