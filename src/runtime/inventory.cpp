// The inventory bar `storagedevice`: pick-up into the first empty slot, closing the gap after
// a removal, the two page arrows with the parking place, and selecting an item for use.
// Slots and icons keep their numbers as fields on themselves (free, objectId, id, refid).
#include "runtime/clip_fields.h"
#include "runtime/level_runtime.h"

#include "platform/stage.h"

#include <algorithm>

namespace bh {

namespace {
void moveTo(Clip& c, Point p) {
    c.x = p.x;
    c.y = p.y;
}
} // namespace

Clip* LevelRuntime::slot(int k) {
    if (k < 1 || k > config_.slotCount) return nullptr;
    Clip* sd = child("storagedevice");
    return sd ? sd->child("pos" + std::to_string(k)) : nullptr;
}

bool LevelRuntime::slotTaken(int k) {
    Clip* s = slot(k);
    return s && intField(*s, "free") == 1;
}

int LevelRuntime::slotOf(int id) const {
    if (id <= 0) return 0;
    Clip* sd = tryChild("storagedevice");
    if (!sd) return 0;
    for (int k = 1; k <= config_.slotCount; ++k) {
        Clip* s = sd->tryChild("pos" + std::to_string(k));
        if (s && intField(*s, "free") == 1 && intField(*s, "objectId") == id) return k;
    }
    return 0;
}

int LevelRuntime::getfreespace() const {
    Clip* sd = tryChild("storagedevice");
    if (!sd) return 0;
    for (int k = 1; k <= config_.slotCount; ++k) {
        Clip* s = sd->tryChild("pos" + std::to_string(k));
        if (s && intField(*s, "free") == 0) return k;
    }
    return 0;
}

// The fields exist from the first arrival on, so they read 0 before the start has run.
void LevelRuntime::linkInventory() {
    if (linked_) return;
    linked_ = true;
    Clip* sd = child("storagedevice");
    if (!sd) return;
    for (int k = 1; k <= config_.slotCount; ++k) {
        if (Clip* s = sd->child("pos" + std::to_string(k))) {
            setIntField(*s, "free", 0);
            setIntField(*s, "objectId", 0);
        }
    }
    for (int id = 1; id <= config_.itemCount; ++id) {
        if (Clip* icon = sd->child("stobj" + std::to_string(id))) {
            setIntField(*icon, "id", id);
            setIntField(*icon, "refid", 0);
        }
    }
}

void LevelRuntime::setupInventory() {
    setArrow(true, false, config_.arrowStartAlpha);
    setArrow(false, false, config_.arrowStartAlpha);
    for (int k = 1; k <= config_.slotCount; ++k) {
        Clip* s = slot(k);
        if (!s) continue;
        slotHome_[k] = {s->x, s->y};
        setIntField(*s, "free", 0);
        setIntField(*s, "objectId", 0);
    }
    for (int id = 1; id <= config_.itemCount; ++id) {
        Clip* icon = itemIcon(id);
        if (!icon) continue;
        icon->buttonMode = true;
        icon->tabEnabled = false;
        icon->on(PointerType::Down, "selectfun",
                 handler([id](LevelRuntime& lv, Clip&) { lv.selectfun(id); }));
    }
    selected_ = 0;
    scount1_ = 0;
}

// --- pick-up ---

void LevelRuntime::addstoragefunction(Clip& thing) {
    int id = numberAfter(thing.name(), "thing");
    if (id < 0) return;
    bool known = id >= 1 && id <= config_.itemCount;
    Clip* sd = child("storagedevice");
    Clip* icon = nullptr;
    if (sd) icon = known ? sd->child("stobj" + std::to_string(id)) : itemIcon(id);
    // An item already held or used up is never placed a second time.
    bool place = icon && !holds(id) && !(known && gone_[id]);
    // With no empty slot the pick-up is refused: the clip stays and the flag stays unset, so
    // the item is not lost.
    if (place && getfreespace() == 0) return;
    thing.visible = false;
    if (known) setFlag("th" + std::to_string(id));
    if (config_.onPickUp) config_.onPickUp(*this, id);
    if (place && !holds(id)) addstorage(*icon, id);
    move_inv();
}

bool LevelRuntime::addstorage(Clip& icon, int id) {
    int k = getfreespace();
    Clip* s = slot(k);
    if (!s) return false;
    setIntField(*s, "free", 1);
    setIntField(icon, "refid", k);
    setIntField(icon, "id", id);
    setIntField(*s, "objectId", id);
    icon.visible = true;
    placeobj(icon);
    return true;
}

void LevelRuntime::placeobj(Clip& icon) {
    if (Clip* s = slot(intField(icon, "refid"))) moveTo(icon, {s->x, s->y});
}

// --- removal and closing the gap ---

void LevelRuntime::releaseItem(int id, bool setFix) {
    Clip* icon = itemIcon(id);
    if (icon) icon->visible = false;
    if (id >= 1 && id <= config_.itemCount) gone_[id] = true;
    if (selected_ == id) {
        clearHighlights();
        selected_ = 0;
    }
    // Only the slot that really holds the item is emptied: a stale refid must not empty
    // another item's slot.
    if (Clip* s = slot(slotOf(id))) {
        setIntField(*s, "free", 0);
        setIntField(*s, "objectId", 0);
        s->glow.reset();
    }
    if (setFix) fix_ = true;
    move_inv();
}

void LevelRuntime::consume(int id) {
    releaseItem(id, true);
}

void LevelRuntime::move_inv() {
    for (int pass = 0; pass < config_.slotCount; ++pass) {
        int f = getfreespace();
        if (f == 0 || f >= config_.slotCount) continue;
        refreshNextArrow();
        Clip* to = slot(f);
        Clip* from = slot(f + 1);
        if (!to || !from) continue;
        int m = intField(*from, "objectId");
        if (intField(*from, "free") != 1 || m == 0) continue;
        setIntField(*to, "free", 1);
        setIntField(*to, "objectId", m);
        to->glow = from->glow; // a selected item's slot highlight moves with it
        from->glow.reset();
        if (Clip* icon = itemIcon(m)) {
            setIntField(*icon, "refid", f);
            moveTo(*icon, {to->x, to->y});
        }
        setIntField(*from, "free", 0);
        setIntField(*from, "objectId", 0);
    }
}

// --- the arrows ---

void LevelRuntime::setArrow(bool next, bool on, double offAlpha) {
    Clip* arrow = child(next ? "next_inv" : "prev_inv");
    Clip* block = child(next ? "nhit" : "phit");
    if (arrow) arrow->alpha = on ? 1.0 : offAlpha;
    if (block) block->visible = !on;
    (next ? nextOn_ : prevOn_) = on;
}

// The next arrow follows the slot after the page in view as it is now, not as it was at the
// last page turn: using up one of six items on page 0 disables it again.
void LevelRuntime::refreshNextArrow() {
    int p = scount1_;
    bool on = false;
    if (p <= 2) {
        on = slotTaken(5 * p + 6);
        inVar_[p] = on;
    }
    if (on != nextOn_) setArrow(true, on, config_.arrowOffAlpha);
}

void LevelRuntime::checkout() {
    inVar_[0] = slotTaken(6);
    inVar_[1] = slotTaken(11);
    inVar_[2] = slotTaken(16);
}

void LevelRuntime::movenext_inv() {
    if (!nextOn_) return; // its blocker swallows presses; this covers calls from code
    checkout();
    scount1_ = std::min(scount1_ + 1, 5);
    int before = 5 * scount1_;
    bool on = scount1_ <= 2 && slotTaken(before + 6);
    setArrow(true, on, scount1_ == 1 ? config_.arrowOffAlpha : config_.arrowStartAlpha);
    setArrow(false, true, config_.arrowOffAlpha);
    int last = std::min(config_.nextSlotLimit, config_.slotCount);
    for (int k = 1; k <= last; ++k) {
        Clip* s = slot(k);
        if (!s) continue;
        moveTo(*s, k <= before ? config_.parking : slotHome_[k - before]);
        int m = intField(*s, "objectId");
        if (intField(*s, "free") == 1 && m != 0)
            if (Clip* icon = itemIcon(m)) moveTo(*icon, {s->x, s->y});
    }
}

void LevelRuntime::moveprev_inv() {
    if (!prevOn_ || scount1_ == 0) return;
    checkout();
    int to = scount1_ - 1;
    bool on = to <= 2 && slotTaken(5 * to + 6);
    setArrow(true, on, config_.arrowOffAlpha);
    setArrow(false, to != 0, config_.arrowOffAlpha);
    int shift = 5 * to;
    for (int k = std::min(config_.prevSlotLimit, config_.slotCount); k >= shift + 1; --k) {
        Clip* s = slot(k);
        if (!s) continue;
        moveTo(*s, slotHome_[k - shift]);
        int m = intField(*s, "objectId");
        if (intField(*s, "free") == 1 && m != 0)
            if (Clip* icon = itemIcon(m)) moveTo(*icon, {s->x, s->y});
    }
    scount1_ = to;
}

// --- selection ---

void LevelRuntime::clearHighlights() {
    for (int id = 1; id <= config_.itemCount; ++id)
        if (Clip* icon = itemIcon(id)) icon->glow.reset();
    Clip* sd = tryChild("storagedevice");
    if (!sd) return;
    for (int k = 1; k <= config_.slotCount; ++k)
        if (Clip* s = sd->tryChild("pos" + std::to_string(k))) s->glow.reset();
}

void LevelRuntime::selectfun(int id) {
    Clip* icon = itemIcon(id);
    int k = slotOf(id);
    if (!icon || k == 0) return; // only items in the bar can be chosen
    clearHighlights();
    selected_ = 0;
    icon->glow = config_.iconGlow;
    if (Clip* s = slot(k)) s->glow = config_.slotGlow;
    selected_ = id;
    setIntField(*icon, "id", id);
    if (panelvar1_) return;
    for (const PanelDef& p : config_.panels) {
        if (p.item == id) {
            openPanel(p);
            return;
        }
    }
}

void LevelRuntime::stobjfixed(bool fix) {
    (void)fix; // a use ends the selection whether or not it used the item up
    clearHighlights();
    selected_ = 0;
}

} // namespace bh
