// Examination panels: selecting certain items slides a panel in over the views, and closing
// it brings the item back or, once what the container held has been taken, removes it.
#include "runtime/level_runtime.h"

#include "platform/stage.h"
#include "runtime/feedback.h"

namespace bh {

namespace {
constexpr double kGhostAlpha = 0.35;
const char* const kGhost = "ghost";

// While its panel is open the item's icon is out of the bar; a dimmed picture of it in its slot,
// which takes no taps and turns pages with the slot, keeps the slot from looking empty.
void showGhost(Clip& icon, Clip& slot) {
    if (ClipPtr g = stillCopy(icon, slot, kGhost)) g->alpha = kGhostAlpha;
}

} // namespace

void LevelRuntime::openPanel(const PanelDef& p) {
    showOptionsBlocker(true);
    if (Clip* b = child("panel_stop_mc")) b->visible = true;
    selected_ = 0;
    panelvar1_ = true;
    openPanel_ = p.number;
    // The slot keeps its highlight while the panel is open; the icon is out of the bar.
    if (Clip* icon = itemIcon(p.item)) {
        icon->visible = false;
        dropGhosts();
        if (Clip* s = slot(slotOf(p.item))) showGhost(*icon, *s);
    }
    if (Clip* panel = child(p.clipName())) {
        panel->visible = true;
        slide(*panel, config_.panelIn, config_.panelInSec);
        wireClose(p);
    }
    if (!p.openFlag.empty()) setFlag(p.openFlag);
}

void LevelRuntime::wireClose(const PanelDef& p) {
    Clip* panel = child(p.clipName());
    if (Clip* close = panel ? panel->child(p.closeName()) : nullptr) {
        close->buttonMode = true;
        int n = p.number;
        close->on(PointerType::Click, "closePanel",
                  handler([n](LevelRuntime& lv, Clip&) { lv.closePanel(n); }));
    }
}

void LevelRuntime::dropGhosts() {
    for (int k = 1; k <= config_.inventory.slotCount; ++k) {
        Clip* s = slot(k);
        while (Clip* g = s ? s->tryChild(kGhost) : nullptr)
            s->removeChild(g);
    }
}

void LevelRuntime::closePanel(int k) {
    // Only the open panel closes: a panel still sliding away, or one another panel has
    // replaced, must not clear the blockers of the panel that is open now.
    if (k == 0 || openPanel_ != k) return;
    const PanelDef* def = nullptr;
    for (const PanelDef& p : config_.panels)
        if (p.number == k) def = &p;
    showOptionsBlocker(false);
    playEffect(stage(), sfx::kTap);
    dropGhosts();
    if (def)
        if (Clip* panel = child(def->clipName()))
            slide(*panel, config_.panelOut, config_.panelOutSec);
    selected_ = 0;
    hideChild("panel_stop_mc");
    panelvar1_ = false;
    openPanel_ = 0;
    if (config_.onPanelClose) config_.onPanelClose(*this, k);
    if (def) {
        bool emptied = !def->empties.empty() && allSet(def->empties);
        if (!emptied) {
            // Back into the bar, unless something used the item up while the panel was open.
            Clip* icon = itemIcon(def->item);
            if (icon && holds(def->item)) {
                icon->visible = true;
                icon->glow.reset();
            }
        } else if (def->guard.empty() || !flag(def->guard)) {
            if (!def->guard.empty()) setFlag(def->guard);
            releaseItem(def->item, false);
        }
    }
    clearHighlights();
}

} // namespace bh
