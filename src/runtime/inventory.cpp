// The inventory bar `storagedevice`: pick-up into the first empty slot, closing the gap after
// a removal, the two page arrows with the parking place, and selecting an item for use.
// Slots and icons keep their numbers as fields on themselves (free, objectId, id, refid).
#include "runtime/clip_fields.h"
#include "runtime/feedback.h"
#include "runtime/level_runtime.h"

#include "platform/stage.h"

#include <algorithm>

namespace bh {

namespace {
// Placing an icon ends its flight or shake: where the bar puts it is where it is.
void moveTo(Clip& c, Point p) {
    settle(c);
    c.x = p.x;
    c.y = p.y;
}
} // namespace

const std::string& LevelRuntime::slotName(int k) const {
    const InventoryDef& inv = config_.inventory;
    if (slotNames_.size() != static_cast<std::size_t>(inv.slotCount) + 1) {
        slotNames_.assign(1, std::string{});
        for (int i = 1; i <= inv.slotCount; ++i)
            slotNames_.push_back(inv.slotPrefix + std::to_string(i));
    }
    return slotNames_[static_cast<std::size_t>(k)];
}

Clip* LevelRuntime::slot(int k) {
    const InventoryDef& inv = config_.inventory;
    if (k < 1 || k > inv.slotCount) return nullptr;
    Clip* sd = child(inv.device);
    return sd ? sd->child(slotName(k)) : nullptr;
}

bool LevelRuntime::slotTaken(int k) {
    Clip* s = slot(k);
    return s && intField(*s, "free") == 1;
}

int LevelRuntime::slotOf(int id) const {
    if (id <= 0) return 0;
    const InventoryDef& inv = config_.inventory;
    Clip* sd = tryChild(inv.device);
    if (!sd) return 0;
    for (int k = 1; k <= inv.slotCount; ++k) {
        Clip* s = sd->tryChild(slotName(k));
        if (s && intField(*s, "free") == 1 && intField(*s, "objectId") == id) return k;
    }
    return 0;
}

std::vector<int> LevelRuntime::itemSlots() const {
    std::vector<int> where(static_cast<std::size_t>(std::max(0, config_.itemCount)) + 1, 0);
    const InventoryDef& inv = config_.inventory;
    Clip* sd = tryChild(inv.device);
    if (!sd) return where;
    for (int k = 1; k <= inv.slotCount; ++k) {
        Clip* s = sd->tryChild(slotName(k));
        if (!s || intField(*s, "free") != 1) continue;
        int id = intField(*s, "objectId");
        if (id > 0 && id <= config_.itemCount && where[static_cast<std::size_t>(id)] == 0)
            where[static_cast<std::size_t>(id)] = k; // the first slot holding it, as slotOf
    }
    return where;
}

std::vector<bool> LevelRuntime::heldItems() const {
    const std::vector<int> where = itemSlots();
    std::vector<bool> held(where.size(), false);
    for (std::size_t id = 1; id < where.size(); ++id)
        held[id] = where[id] != 0;
    return held;
}

int LevelRuntime::firstFreeSlot() const {
    const InventoryDef& inv = config_.inventory;
    Clip* sd = tryChild(inv.device);
    if (!sd) return 0;
    for (int k = 1; k <= inv.slotCount; ++k) {
        Clip* s = sd->tryChild(slotName(k));
        if (s && intField(*s, "free") == 0) return k;
    }
    return 0;
}

// The fields exist from the first arrival on, so they read 0 before the start has run.
void LevelRuntime::linkInventory() {
    if (linked_) return;
    linked_ = true;
    const InventoryDef& inv = config_.inventory;
    Clip* sd = child(inv.device);
    if (!sd) return;
    for (int k = 1; k <= inv.slotCount; ++k) {
        if (Clip* s = sd->child(inv.slotPrefix + std::to_string(k))) {
            setIntField(*s, "free", 0);
            setIntField(*s, "objectId", 0);
        }
    }
    for (int id = 1; id <= config_.itemCount; ++id) {
        if (Clip* icon = sd->child(inv.iconPrefix + std::to_string(id))) {
            setIntField(*icon, "id", id);
            setIntField(*icon, "refid", 0);
        }
    }
}

void LevelRuntime::setupInventory() {
    setArrow(true, false, config_.arrowStartAlpha);
    setArrow(false, false, config_.arrowStartAlpha);
    for (int k = 1; k <= config_.inventory.slotCount; ++k) {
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
        icon->on(PointerType::Down, "selectfun",
                 handler([id](LevelRuntime& lv, Clip&) { lv.selectItem(id); }));
    }
    selected_ = 0;
    scount1_ = 0;
}

// --- pick-up ---

void LevelRuntime::pickUp(Clip& thing) {
    int id = numberAfter(thing.name(), "thing");
    if (id < 0) return;
    bool known = id >= 1 && id <= config_.itemCount;
    const InventoryDef& inv = config_.inventory;
    Clip* sd = child(inv.device);
    Clip* icon = nullptr;
    if (sd) icon = known ? sd->child(inv.iconPrefix + std::to_string(id)) : itemIcon(id);
    // An item already held or used up is never placed a second time.
    bool place = icon && !holds(id) && !(known && gone_[id]);
    // With no empty slot the pick-up is refused: the clip stays and the flag stays unset, so
    // the item is not lost.
    if (place && firstFreeSlot() == 0) return;
    Rect from = thing.stageBounds();
    thing.visible = false;
    if (known) setFlag("th" + std::to_string(id));
    if (config_.onPickUp) config_.onPickUp(*this, id);
    playEffect(stage(), sfx::kPickUp);
    bool placed = place && !holds(id) && storeItem(*icon, id);
    closeGaps();
    if (placed && !from.empty()) flyIn(*icon, from.centre());
}

bool LevelRuntime::storeItem(Clip& icon, int id) {
    int k = firstFreeSlot();
    Clip* s = slot(k);
    if (!s) return false;
    setIntField(*s, "free", 1);
    setIntField(icon, "refid", k);
    setIntField(icon, "id", id);
    setIntField(*s, "objectId", id);
    icon.visible = true;
    placeIcon(icon);
    return true;
}

void LevelRuntime::placeIcon(Clip& icon) {
    if (Clip* s = slot(intField(icon, "refid"))) moveTo(icon, {s->x, s->y});
}

// --- removal and closing the gap ---

void LevelRuntime::releaseItem(int id, bool setFix) {
    if (Clip* icon = itemIcon(id)) {
        icon->visible = false;
        settle(*icon);
    }
    if (id >= 1 && id <= config_.itemCount) gone_[id] = true;
    if (selected() == id) {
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
    closeGaps();
}

void LevelRuntime::consume(int id) {
    releaseItem(id, true);
}

void LevelRuntime::closeGaps() {
    int count = config_.inventory.slotCount;
    // A pass that moves nothing leaves the bar as it found it, so every later pass would too.
    for (int pass = 0; pass < count; ++pass) {
        int f = firstFreeSlot();
        if (f == 0 || f >= count) break;
        refreshNextArrow();
        Clip* to = slot(f);
        Clip* from = slot(f + 1);
        if (!to || !from) break;
        int m = intField(*from, "objectId");
        if (intField(*from, "free") != 1 || m == 0) break;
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
    if (!unseen_.empty()) refreshNews(); // closing a gap may bring news onto the page in view
}

// --- the arrows ---

void LevelRuntime::setArrow(bool next, bool on, double offAlpha) {
    const InventoryDef& inv = config_.inventory;
    Clip* arrow = child(next ? inv.next : inv.prev);
    Clip* block = child(next ? inv.nextBlock : inv.prevBlock);
    if (arrow) arrow->alpha = on ? 1.0 : offAlpha;
    if (block) block->visible = !on;
    (next ? nextOn_ : prevOn_) = on;
}

// The next arrow follows the slot after the page in view as it is now, not as it was at the
// last page turn: using up one of six items on page 0 disables it again.
void LevelRuntime::refreshNextArrow() {
    if (!config_.inventory.dimsArrows) return;
    const InventoryDef& inv = config_.inventory;
    int p = scount1_;
    bool on = false;
    if (p >= 0 && p < inv.pagesWithNext) {
        on = slotTaken(inv.pageSize * (p + 1) + 1);
        inVar_[static_cast<std::size_t>(p)] = on;
    }
    if (on != nextOn_) setArrow(true, on, config_.arrowOffAlpha);
}

void LevelRuntime::recordNextSlots() {
    for (std::size_t p = 0; p < inVar_.size(); ++p)
        inVar_[p] = slotTaken(config_.inventory.pageSize * static_cast<int>(p + 1) + 1);
}

void LevelRuntime::nextPage() {
    if (!nextOn_) return; // its blocker swallows presses; this covers calls from code
    const InventoryDef& inv = config_.inventory;
    recordNextSlots();
    scount1_ = std::min(scount1_ + 1, inv.lastPage);
    int before = inv.pageSize * scount1_;
    bool on = scount1_ < inv.pagesWithNext && slotTaken(before + inv.pageSize + 1);
    // The first page turn dims a disabled arrow as in play; later ones leave it as at the start.
    setArrow(true, on, scount1_ == 1 ? config_.arrowOffAlpha : config_.arrowStartAlpha);
    setArrow(false, true, config_.arrowOffAlpha);
    int last = std::min(inv.nextSlotLimit, inv.slotCount);
    for (int k = 1; k <= last; ++k) {
        Clip* s = slot(k);
        if (!s) continue;
        moveTo(*s, k <= before ? config_.parking : slotHome_[k - before]);
        int m = intField(*s, "objectId");
        if (intField(*s, "free") == 1 && m != 0)
            if (Clip* icon = itemIcon(m)) moveTo(*icon, {s->x, s->y});
    }
    playEffect(stage(), sfx::kTap);
    refreshNews();
}

void LevelRuntime::prevPage() {
    if (!prevOn_ || scount1_ == 0) return;
    const InventoryDef& inv = config_.inventory;
    recordNextSlots();
    int to = scount1_ - 1;
    bool on = to < inv.pagesWithNext && slotTaken(inv.pageSize * (to + 1) + 1);
    setArrow(true, on, config_.arrowOffAlpha);
    setArrow(false, to != 0, config_.arrowOffAlpha);
    int shift = inv.pageSize * to;
    for (int k = std::min(inv.prevSlotLimit, inv.slotCount); k >= shift + 1; --k) {
        Clip* s = slot(k);
        if (!s) continue;
        moveTo(*s, slotHome_[k - shift]);
        int m = intField(*s, "objectId");
        if (intField(*s, "free") == 1 && m != 0)
            if (Clip* icon = itemIcon(m)) moveTo(*icon, {s->x, s->y});
    }
    scount1_ = to;
    playEffect(stage(), sfx::kTap);
    refreshNews();
}

// --- selection ---

void LevelRuntime::clearHighlights() {
    // Every item's icon and every slot loses its glow. Few glow, so the device's children are
    // read once and only a glowing one is looked at: one of those names, and the first child
    // of it, as a lookup by name would find.
    const InventoryDef& inv = config_.inventory;
    Clip* sd = tryChild(inv.device);
    if (!sd) return;
    auto named = [](const std::string& name, const std::string& prefix, int last) {
        const int n = numberAfter(name, prefix);
        return n >= 1 && n <= last && name.size() - prefix.size() == std::to_string(n).size();
    };
    for (auto& c : sd->children()) {
        if (!c->glow) continue;
        const std::string& n = c->name();
        if ((named(n, inv.iconPrefix, config_.itemCount) ||
             named(n, inv.slotPrefix, inv.slotCount)) &&
            sd->tryChild(n) == c.get())
            c->glow.reset();
    }
}

void LevelRuntime::selectItem(int id) {
    Clip* icon = itemIcon(id);
    int k = slotOf(id);
    if (!icon || k == 0) return; // only items in the bar can be chosen
    clearHighlights();
    selected_ = 0;
    icon->glow = config_.iconGlow;
    if (Clip* s = slot(k)) s->glow = config_.slotGlow;
    selected_ = id;
    setIntField(*icon, "id", id);
    playEffect(stage(), sfx::kTap);
    if (panelvar1_) return;
    for (const PanelDef& p : config_.panels) {
        if (p.item == id) {
            openPanel(p);
            return;
        }
    }
}

void LevelRuntime::endSelection() {
    clearHighlights();
    selected_ = 0;
}

} // namespace bh
